in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform vec4 _Color;
uniform float _Opacity;
uniform sampler2D _MainTex;
void main() {
    vec4 c = _Color * vColor * texture(_MainTex, vUV);
    fragColor = vec4(Grade(c.rgb), c.a * _Opacity);
}
