#version 330 core
// The quake shockwave: a ring of refraction spreading from the centre of the picture to past
// its corners over one second, weakening as it goes. u_time is seconds since the start; from
// one second on the picture is drawn undisturbed. u_aspectRatio (width / height) keeps the ring
// round on a portrait screen.
in vec2 v_texCoord;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_time;
uniform float u_aspectRatio;
out vec4 fragColor;

const float MAX_RADIUS = 1.25;  // in picture heights: reaches the corners of a tall screen
const float RING_WIDTH = 0.10;  // half-width of the ring, picture heights
const float STRENGTH = 0.045;   // largest displacement, picture heights
const float GLOW = 0.18;        // brightening at the crest
const float PI = 3.14159265;

void main() {
    vec2 uv = v_texCoord;
    float t = clamp(u_time, 0.0, 1.0);
    float aspect = u_aspectRatio > 0.0 ? u_aspectRatio : 1.0;
    vec2 offset = uv - vec2(0.5);
    offset.x *= aspect; // measured in picture heights on both axes
    float distance = length(offset);
    float x = (distance - t * MAX_RADIUS) / RING_WIDTH;
    float strength = (1.0 - t) * (1.0 - t);
    float crest = 0.0;
    if (abs(x) < 1.0 && distance > 0.0) {
        float envelope = 1.0 - x * x;
        float wave = sin(x * PI) * envelope;
        vec2 direction = offset / distance;
        direction.x /= aspect;
        uv -= direction * wave * STRENGTH * strength;
        crest = envelope * envelope * strength;
    }
    vec4 color = texture(u_texture, clamp(uv, vec2(0.0), vec2(1.0)));
    color.rgb += color.a * crest * GLOW;
    fragColor = color * v_color;
}
