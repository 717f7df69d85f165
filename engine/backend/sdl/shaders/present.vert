// The full-screen triangle of the final copy into the window (x and y already in clip space).
layout(location = 0) in vec3 aPos;
void main() {
    gl_Position = vec4(aPos.xy, 0.0, 1.0);
}
