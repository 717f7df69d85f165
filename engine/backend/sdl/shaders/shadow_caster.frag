// Casters into the key light's depth map: only their depth is kept.
void main() {
}
