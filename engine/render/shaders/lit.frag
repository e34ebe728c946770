// Material colour times texture, lit by directional and spot lights (one of them through
// a shadow map), a sky-and-ground ambient and, for glossy surfaces, highlights and a
// blurred reflection of the same sky and ground.
const int kMaxLights = 8;

uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform float uGloss;
uniform bool uCutout;
uniform bool uUnlit;

uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights];  // xyz position; w 1 for a spot, 0 directional
uniform vec4 uLightDirection[kMaxLights]; // xyz the way the light travels; w cos(outer)
uniform vec4 uLightColor[kMaxLights];     // rgb colour times intensity; w cos(inner)
uniform int uShadowLight;                 // index of the shadowed light, -1 for none
uniform mat4 uShadowMatrix;               // world to shadow-map texture space
uniform vec3 uCameraPosition;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;

in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

layout(location = 0) out vec4 fragColor;

float Lit(vec3 normal) {
    vec3 shifted = vWorldPosition + normal * 0.002;
    vec4 shadow = uShadowMatrix * vec4(shifted, 1.0);
    vec3 p = shadow.xyz / shadow.w;
    if (shadow.w <= 0.0 || p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) ||
        any(greaterThan(p.xy, vec2(1.0)))) {
        return 1.0;
    }
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - 0.0008));
        }
    }
    return sum / 9.0;
}

void main() {
    vec4 texel = texture(uTexture, vUv);
    if (uCutout && texel.a < 0.5) {
        discard;
    }
    vec3 base = vColor.rgb * texel.rgb;
    if (uUnlit) {
        fragColor = vec4(base, vColor.a);
        return;
    }
    vec3 normal = normalize(vNormal);
    // Both sides of a cutout show; everything else shows its front only.
    if (uCutout && !gl_FrontFacing) {
        normal = -normal;
    }
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    float shininess = mix(8.0, 96.0, uGloss);

    vec3 diffuse = mix(uGroundColor, uSkyColor, normal.y * 0.5 + 0.5);
    vec3 specular = vec3(0.0);
    for (int i = 0; i < kMaxLights; ++i) {
        if (i >= uLightCount) {
            break;
        }
        vec3 toLight = -uLightDirection[i].xyz;
        float cone = 1.0;
        if (uLightPosition[i].w > 0.5) {
            toLight = normalize(uLightPosition[i].xyz - vWorldPosition);
            float along = dot(-toLight, uLightDirection[i].xyz);
            cone = smoothstep(uLightDirection[i].w, uLightColor[i].w, along);
        }
        float facing = max(dot(normal, toLight), 0.0);
        if (facing <= 0.0 || cone <= 0.0) {
            continue;
        }
        float shade = cone * (i == uShadowLight ? Lit(normal) : 1.0);
        vec3 halfway = normalize(toLight + toEye);
        diffuse += uLightColor[i].rgb * facing * shade;
        specular += uLightColor[i].rgb * pow(max(dot(normal, halfway), 0.0), shininess) *
                    shade * uGloss;
    }
    vec3 mirrored = reflect(-toEye, normal);
    vec3 reflection = mix(uGroundColor, uSkyColor * 1.6, smoothstep(-0.3, 0.6, mirrored.y));
    vec3 colour = base * diffuse * (1.0 - 0.4 * uGloss) + base * reflection * 0.6 * uGloss +
                  specular;
    fragColor = vec4(colour, vColor.a);
}
