#version 330 core
// The quake shockwave: a ring of refraction spreading from the centre of the picture to past its
// corners over one second, swelling in its first tenth and dying away as it goes. u_time is
// seconds since the start: at 0 and from 1 on the picture is drawn undisturbed, so the effect
// begins and ends without a jump. u_aspectRatio (width / height) keeps the ring round on a
// portrait screen.
in vec2 v_texCoord;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_time;
uniform float u_aspectRatio;
out vec4 fragColor;

const float MAX_RADIUS = 0.65; // in picture heights at one second: past the corners of the board
const float RING_WIDTH = 0.09; // half-width of the ring, picture heights
const float STRENGTH = 0.05;   // largest displacement, picture heights
const float GLOW = 0.2;        // brightening at the crest
const float SWELL = 0.1;       // seconds the ring takes to reach its full strength
const float PI = 3.14159265;

void main() {
    if (u_time <= 0.0 || u_time >= 1.0) {
        fragColor = texture(u_texture, v_texCoord) * v_color;
        return;
    }
    float t = u_time;
    float aspect = u_aspectRatio > 0.0 ? u_aspectRatio : 1.0;
    vec2 offset = v_texCoord - vec2(0.5);
    offset.x *= aspect; // measured in picture heights on both axes
    float distance = length(offset);
    float x = (distance - t * MAX_RADIUS) / RING_WIDTH; // -1..1 across the ring
    float strength = smoothstep(0.0, SWELL, t) * pow(1.0 - t, 1.5);
    vec2 uv = v_texCoord;
    float crest = 0.0;
    if (abs(x) < 1.0 && distance > 0.0) {
        float envelope = 1.0 - x * x;
        float wave = sin(x * PI) * envelope;
        vec2 direction = offset / distance;
        direction.x /= aspect;
        uv -= direction * wave * STRENGTH * strength;
        crest = envelope * envelope * envelope * strength;
    }
    vec4 color = texture(u_texture, clamp(uv, vec2(0.0), vec2(1.0)));
    color.rgb += color.a * crest * GLOW;
    fragColor = color * v_color;
}
