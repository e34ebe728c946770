// Holes in a cutout texture let light through.
uniform sampler2D uTexture;
uniform bool uCutout;

in vec2 vUv;

void main() {
    if (uCutout && texture(uTexture, vUv).a < 0.5) {
        discard;
    }
}
