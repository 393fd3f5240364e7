#pragma once
// The one place OpenGL's declarations come from. Functions are linked from the system's GL
// dispatch library (GLVND), which serves desktop core and GLES contexts alike.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
