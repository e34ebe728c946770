// Debian's libstb holds these implementations for the desktop; the browser build
// compiles them itself, once.
#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
