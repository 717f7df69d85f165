// Contact shadow: a dark blob whose vertex alpha falls off towards the rim.
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform vec4 _Color;
uniform float _Opacity;
void main() {
    fragColor = vec4(Grade(_Color.rgb), vColor.a * _Color.a * _Opacity);
}
