/*
 * Registers the mesh pointer as the field named "mesh".
 */
#include "platform/render/MeshFilter.h"

#include "platform/TypeRegistry.h"

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
    t.Field("mesh", &MeshFilter::mesh);
}
