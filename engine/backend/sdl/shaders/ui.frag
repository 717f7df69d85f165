in vec2 vUV;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTex;
void main() {
    fragColor = texture(uTex, vUV) * vColor;
}
