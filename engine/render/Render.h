#pragma once
// The render module's face: the data the window's renderer draws (cameras, meshes, materials,
// lights, render targets, effects). No drawing happens here.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineEffect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteSnapshot.h"
