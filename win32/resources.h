// The ids of the program's resources, shared by velmora.rc and the code that loads them.
#pragma once

#define VELMORA_ICON_RESOURCE 1
#define VELMORA_FACE_RESOURCE 101
