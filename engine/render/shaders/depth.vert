// The shadow map's view of the same instances.
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 11) in vec2 aUvOffset;

uniform mat4 uViewProjection;

out vec2 vUv;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vUv = aUv + aUvOffset;
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
