#pragma once
// Reads layout files into node trees and builds elements from nodes, binding control events to the
// controller's methods through the type table. Stops at the first error, which it reports as
// "file:line: what is wrong"; unknown tags and attributes are warnings and are skipped.
#include <memory>
#include <string>

#include "platform/ui/LayoutNode.h"
#include "platform/ui/LayoutParseResult.h"

class LayoutController;
class Transform;
class UIElement;

namespace detail {
class LayoutBuilder {
public:
    // The <layout> root, or null with `result.error` set.
    static std::shared_ptr<const LayoutNode> Parse(const std::string& text, LayoutParseResult& result);
    // Builds the element of `node` and its subtree as the last child of `parent`. On an error
    // everything built is destroyed and null returned.
    static UIElement* Build(const std::shared_ptr<const LayoutNode>& node, Transform& parent,
                            LayoutController& controller, LayoutParseResult& result);
};
} // namespace detail
