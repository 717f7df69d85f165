// Background: the gradient worked out at the grid's corners (background.vert), graded.
in vec3 vGradient;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(Grade(vGradient), 1.0);
}
