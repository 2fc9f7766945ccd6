#version 440
// Colourisation and brightness of the project's MultiEffect, in one pass: the source's colour moves toward
// colorizationColor by colorization (1: every opaque pixel in that colour), then brightness is added; the
// source's alpha stays.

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
    rgb = mix(rgb, colorizationColor.rgb, colorization * colorizationColor.a);
    rgb = clamp(rgb + brightness, 0.0, 1.0);
    fragColor = vec4(rgb * pixel.a, pixel.a) * qt_Opacity;
}
