#version 440
// Brightness and colourisation of the project's MultiEffect, in one pass and in that order (the order of the
// effect it stands in for): brightness is added to the source's colour, which then moves toward
// colorizationColor by colorization (1: every opaque pixel in that colour); the source's alpha stays.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 colorizationColor; // not premultiplied
    float colorization;
    float brightness;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 pixel = texture(source, qt_TexCoord0); // premultiplied
    vec3 rgb = pixel.a > 0.0 ? pixel.rgb / pixel.a : vec3(0.0);
    rgb = clamp(rgb + brightness, 0.0, 1.0);
    rgb = mix(rgb, colorizationColor.rgb, colorization * colorizationColor.a);
    fragColor = vec4(rgb * pixel.a, pixel.a) * qt_Opacity;
}
