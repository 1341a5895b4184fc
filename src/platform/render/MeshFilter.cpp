/*
 * Registers the mesh field under the name "mesh".
 */
#include "platform/render/MeshFilter.h"

#include "platform/loading/TypeRegistry.h"

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
    t.Field("mesh", &MeshFilter::mesh);
}
