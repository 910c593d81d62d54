// The modeller's built-in material, " -- default --": what a component shows when its
// material is that one, or names nothing the file defines.
#pragma once

class TMaterial;

// A neutral grey lit surface with the colours of a new material in the modeller: ambient
// and diffuse 224 grey at factors 0.3 and 0.7, specular white at 0.2, no emission.
const TMaterial& DefaultMaterial();
