// Every fragment stage gets the camera's colour grading (see CameraColourGrading).
uniform float uSaturation;
vec3 Grade(vec3 c) { return mix(vec3(dot(c, vec3(0.299, 0.587, 0.114))), c, uSaturation); }
