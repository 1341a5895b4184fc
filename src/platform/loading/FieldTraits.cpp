/*
 * Turns the text and fields of a DataValue into numbers, flags, colours, masks, enums and records,
 * and finds the objects that reference paths name. The templates in the header take the wide
 * results, such as long long or double, and narrow them. A failed read records a message with its
 * line in the LoadContext and returns false, which callers pass straight up. Records are read
 * through the TypeRegistry, one registered field at a time.
 */
#include "platform/loading/FieldTraits.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/base/FloatChars.h"
#include "platform/loading/Resources.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace {
std::string_view Trim(std::string_view s) {
    // The casts matter because std::isspace is undefined for negative char values, which bytes of
    // UTF-8 text can be.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool Expect(const DataValue& v, LoadContext& ctx, const char* what) {
    return ctx.Fail(v.line, std::string("expected ") + what + ", got '" + v.text + "'");
}

bool ToDouble(std::string_view t, double& out) {
    t = Trim(t);
    if (t.empty()) return false;
    if (t.front() == '+') t.remove_prefix(1);
    auto [ptr, ec] = FloatFromChars(t.data(), t.data() + t.size(), out);
    // The whole text has to be used up, so '1.5x' fails because ptr stops at the x; infinities and
    // NaN are refused too.
    return ec == std::errc() && ptr == t.data() + t.size() && std::isfinite(out);
}
} // namespace

namespace {
std::string Number(double d) {
    std::ostringstream out;
    // Fifteen digits keep whole limits readable: 4294967295 prints in full, where the stream's
    // default of six would give 4.29497e+09.
    out.precision(15);
    out << d;
    return out.str();
}
} // namespace

std::string fieldio::RangeText(double min, double max) {
    return Number(min) + " to " + Number(max);
}

bool fieldio::FailRange(const DataValue& v, double min, double max, LoadContext& ctx) {
    return ctx.Fail(v.line, "'" + std::string(Trim(v.text)) + "' is outside " + RangeText(min, max));
}

bool fieldio::CheckRange(const DataValue& v, double value, double min, double max, LoadContext& ctx) {
    return (value >= min && value <= max) || FailRange(v, min, max, ctx);
}

bool fieldio::ParseBool(const DataValue& v, bool& out, LoadContext& ctx) {
    std::string_view t = Trim(v.text);
    if (t == "true" || t == "1") return out = true, true;
    if (t == "false" || t == "0") return out = false, true;
    return Expect(v, ctx, "true or false");
}

bool fieldio::ParseInt(const DataValue& v, long long& out, LoadContext& ctx) {
    std::string_view t = Trim(v.text);
    int base = 10;
    // std::from_chars takes no 0x prefix, so it is cut off here: '0x1F' is read as 1F in base 16,
    // which is 31. A bare '0x' is left as it is and fails below, since decimal reading stops at
    // the x.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) t.remove_prefix(2), base = 16;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out, base);
    if (ec == std::errc::result_out_of_range)
        return ctx.Fail(v.line, "'" + std::string(t) + "' is too large for a whole number");
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) return Expect(v, ctx, "a whole number");
    return true;
}

bool fieldio::ParseDouble(const DataValue& v, double& out, LoadContext& ctx) {
    return ToDouble(v.text, out) || Expect(v, ctx, "a number");
}

bool fieldio::ParseFloats(const DataValue& v, float* out, int minCount, int maxCount, LoadContext& ctx) {
    std::istringstream in(v.text);
    std::string word;
    int n = 0;
    while (in >> word) {
        double d = 0;
        // Too many words, a bad number and one too big for float all set n to maxCount + 1, the
        // single mark of failure. Testing n first also keeps writes inside `out`: with maxCount 2,
        // the third word of '1 2 3' finds n at 2, sets it to 3 and ends the loop.
        if (n >= maxCount || !ToDouble(word, d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
            n = maxCount + 1;
        if (n > maxCount) break;
        out[n++] = float(d);
    }
    if (n < minCount || n > maxCount)
        return Expect(v, ctx,
                      minCount == maxCount ? "a list of numbers of the right length" : "2 or 3 numbers");
    return true;
}

bool fieldio::ParseColor(const DataValue& v, Color& out, LoadContext& ctx) {
    std::string_view t = Trim(v.text);
    if (!t.empty() && t[0] == '#') {
        std::string_view hex = t.substr(1);
        unsigned value = 0;
        auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        if (ec != std::errc() || ptr != hex.data() + hex.size() || (hex.size() != 6 && hex.size() != 8))
            return Expect(v, ctx, "a colour #RRGGBB or #RRGGBBAA");
        // Six digits get an opaque alpha so that both forms unpack alike: #FF8000 becomes
        // 0xFF8000FF, giving red 1, green 128/255, blue 0 and alpha 1.
        if (hex.size() == 6) value = (value << 8) | 0xFF;
        out = {((value >> 24) & 0xFF) / 255.f, ((value >> 16) & 0xFF) / 255.f, ((value >> 8) & 0xFF) / 255.f,
               (value & 0xFF) / 255.f};
        return true;
    }
    // Alpha starts at 1, so three numbers give an opaque colour.
    float c[4] = {1, 1, 1, 1};
    if (!ParseFloats(v, c, 3, 4, ctx)) return false;
    for (float channel : c)
        if (channel < 0 || channel > 1)
            return ctx.Fail(v.line, "colour '" + v.text + "' has a channel outside 0 to 1");
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool fieldio::ParseLayerMask(const DataValue& v, LayerMask& out, LoadContext& ctx) {
    // A number is the mask itself; otherwise a list of layer names.
    long long n = 0;
    std::string_view t = Trim(v.text);
    if (!t.empty() && std::isdigit(static_cast<unsigned char>(t[0]))) {
        if (!ParseInt(v, n, ctx) || !CheckRange(v, double(n), 0, double(UINT32_MAX), ctx)) return false;
        out.value = std::uint32_t(n);
        return true;
    }
    // Bits are gathered from names parted by white space, so layers 0 and 2 give 1 | 4 = 5, and
    // empty text gives an empty mask.
    out.value = 0;
    std::istringstream in(v.text);
    std::string name;
    while (in >> name) {
        int layer = Layers::NameToLayer(name);
        if (layer < 0) return ctx.Fail(v.line, "unknown layer '" + name + "'");
        out.value |= 1u << layer;
    }
    return true;
}

bool fieldio::ParseEnum(const DataValue& v, std::type_index type, long long& out, LoadContext& ctx) {
    const EnumInfo* info = TypeRegistry::Global().FindEnum(type);
    std::string_view t = Trim(v.text);
    // A registered enum is settled by its own table, with no second try as a number; an
    // unregistered one is read as a whole number.
    if (info) {
        if (info->Parse(t, out)) return true;
        return ctx.Fail(v.line, "'" + v.text + "' is not a member of " + info->name);
    }
    return ParseInt(v, out, ctx);
}

bool fieldio::ParseRecord(const DataValue& v, std::type_index type, void* record, LoadContext& ctx) {
    const TypeInfo* info = TypeRegistry::Global().Find(type);
    if (!info) return ctx.Fail(v.line, "a value of an unregistered type cannot be read");
    // Fields absent from the data keep the value `record` already holds, and those read before a
    // failure stay changed.
    for (auto& [name, value] : v.fields) {
        const FieldInfo* f = info->FindField(name);
        if (!f) return ctx.Fail(value.line, "unknown field '" + name + "' in " + info->name);
        if (!f->parse(record, value, ctx)) return false;
    }
    // Runs after all fields are read, so it can weigh them against one another. Ref fields are
    // still null here, since they resolve later.
    if (std::string problem = info->Check(record); !problem.empty()) return ctx.Fail(v.line, problem);
    return true;
}

void fieldio::CopyRecord(std::type_index type, const void* from, void* to, CopyContext& ctx) {
    if (const TypeInfo* info = TypeRegistry::Global().Find(type))
        for (const FieldInfo& f : info->fields)
            f.copy(from, to, ctx);
}

// Every null return leaves an error in `ctx`, so callers need only pass the failure on.
Object* fieldio::ResolveReference(std::string_view path, SceneObject* from, LoadContext& ctx, int line,
                                  bool wantTransform, bool wantObject,
                                  const std::function<Object*(Component*)>& accept) {
    std::string_view objectPath = path, typeName;
    // '/Root/Door:Lock' splits at its last colon into the object path '/Root/Door' and the type
    // name 'Lock'.
    if (std::size_t colon = path.rfind(':'); colon != std::string_view::npos) {
        objectPath = path.substr(0, colon);
        typeName = path.substr(colon + 1);
    }
    SceneObject* object = ctx.ResolveObject(objectPath, from);
    if (!object) {
        if (!ctx.Failed()) ctx.Fail(line, "reference '" + std::string(path) + "' does not resolve");
        return nullptr;
    }
    if (wantObject) return object;
    if (wantTransform) return &object->GetTransform();
    const TypeInfo* wanted = typeName.empty() ? nullptr : TypeRegistry::Global().Find(typeName);
    if (!typeName.empty() && !wanted) {
        ctx.Fail(line, "unknown component type '" + std::string(typeName) + "' in reference '" +
                           std::string(path) + "'");
        return nullptr;
    }
    // With a type name, the component's type info must be that very entry and `accept` must still
    // take it; without one, the first component it takes wins.
    for (auto& c : object->Components())
        if (!wanted || c->GetTypeInfo() == wanted)
            if (Object* found = accept(c.get())) return found;
    ctx.Fail(line, "'" + std::string(objectPath) + "' has no component of the type that '" +
                       std::string(path) + "' needs");
    return nullptr;
}

std::shared_ptr<void> fieldio::LoadAsset(std::type_index type, const std::string& path) {
    return Resources::LoadTyped(type, path);
}
