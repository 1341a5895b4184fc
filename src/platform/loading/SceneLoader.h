#pragma once
// Reads scenes and object templates from XML into object trees. Nothing is half-loaded: on the first
// error the built objects are thrown away and the error ("file:line: what") is returned. A file larger
// than the limits below is such an error, and so is a quit asked for while it loads: loading stops.
//
//   <scene> <object name="Camera" tag="MainCamera" layer="0" active="true" id="cam">
//       <transform position="0 0 -10" rotation="0" scale="1 1 1"/>
//       <component type="CameraController" enabled="true" someField="3">
//         <listField><item>a</item><item>b</item></listField>
//       </component>
//       <object name="child"> ... </object>
//   </object> </scene>
//   <template> <object ...>one tree</object> </template>
#include <cstddef>
#include <string>

#include "platform/scene/LoadedTree.h"

class SceneLoader {
public:
    // Past these a file is refused: the game's own scenes are a few dozen objects in some 20 KB.
    static constexpr std::size_t MaxFileSize = std::size_t(4) << 20;
    static constexpr std::size_t MaxValueLength = std::size_t(64) << 10; // an attribute or a text
    static constexpr std::size_t MaxObjects = 50'000;

    // `file` is a resource path (relative to assets/); `displayName` names it in errors.
    static LoadedTree LoadFile(const std::string& file, bool isTemplate);
    static LoadedTree LoadText(const std::string& xml, const std::string& displayName, bool isTemplate);
};
