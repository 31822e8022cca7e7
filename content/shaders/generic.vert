#version 330 core
// The textured-quad vertex shader every pass of the game uses: positions in points of the
// target, premultiplied vertex colour passed on to the fragment shader.
in vec2 a_position;
in vec2 a_texCoord;
in vec4 a_color;
uniform mat4 u_MVPMatrix;
out vec2 v_texCoord;
out vec4 v_color;

void main() {
    gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
