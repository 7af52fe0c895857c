// Field and operation tables for scene scripts and components, declared next to the class:
//
//     FIELDS(smooth, DoorOpen, Gradus, readonly(open))
//     ACTIONS(OnClickDoor, startload)
//
// Scene files set fields by name, the state dump reads them, and interface controls invoke
// operations by name. `readonly(x)` reflects a private field that the dump shows but no scene sets.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace hf {

class Engine;
class GameObject;
class Material;

// Resolves "@id" references while a scene file is read.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual GameObject* findObject(std::string_view id) const = 0;
    // The engine the scene is loaded into, for fields that name assets (sound clips); may be null.
    virtual Engine* engine() const { return nullptr; }
    // A material of the scene being read, declared under "materials"; null when there is none.
    virtual Material* findMaterial(std::string_view) const { return nullptr; }
};

// A field whose value is more than a plain value (an animator's states, a control's bindings).
class CustomField {
public:
    virtual ~CustomField() = default;
    // Reads the field from the scene file; returns false and appends "path: reason" lines to
    // `errors` when it is malformed.
    virtual bool load(const nlohmann::json& value, const RefResolver& refs, const std::string& path,
                      std::vector<std::string>& errors) = 0;
    virtual nlohmann::json dump() const = 0;
};

using FieldPtr =
    std::variant<bool*, int*, float*, std::string*, Vec2*, Vec3*, Color*, RefBase*, CustomField*>;

// Numbers in state dumps: rounded to 5 decimals, never "-0", so dumps stay readable and stable.
double roundForDump(double value);

struct FieldInfo {
    std::string_view name;
    FieldPtr ptr;
    bool readOnly = false;
    bool optional = false; // a reference that a scene may leave unset
};

// A component that a script needs on its own object, bound from that object before the script
// starts; a scene whose object lacks it is refused at load.
struct NeedInfo {
    std::string_view name;
    RefBase* ref;
};

struct ActionInfo {
    std::string_view name;
    std::function<void()> invoke;
};

template <class T>
struct ReadOnlyField {
    T& value;
};
template <class T>
ReadOnlyField<T> readonly(T& value) {
    return {value};
}
// For a field whose name is a C++ keyword (`not` of the main menu): named("not", not_).
template <class T>
struct NamedField {
    const char* name;
    T& value;
};
template <class T>
NamedField<T> named(const char* name, T& value) {
    return {name, value};
}
template <class T>
struct OptionalField {
    T& value;
};
template <class T>
OptionalField<T> optional(T& value) {
    return {value};
}

namespace detail {

std::string_view fieldName(std::string_view spelled);

template <class T>
FieldPtr fieldPtr(T& value) {
    if constexpr (std::is_base_of_v<RefBase, T>)
        return static_cast<RefBase*>(&value);
    else if constexpr (std::is_base_of_v<CustomField, T>)
        return static_cast<CustomField*>(&value);
    else
        return &value;
}

template <class T>
void addField(std::vector<FieldInfo>& out, std::string_view spelled, T& value) {
    out.push_back({fieldName(spelled), fieldPtr(value)});
}
template <class T>
void addField(std::vector<FieldInfo>& out, std::string_view spelled, ReadOnlyField<T> field) {
    out.push_back({fieldName(spelled), fieldPtr(field.value), true});
}
template <class T>
void addField(std::vector<FieldInfo>& out, std::string_view, NamedField<T> field) {
    out.push_back({field.name, fieldPtr(field.value)});
}
template <class T>
void addField(std::vector<FieldInfo>& out, std::string_view spelled, OptionalField<T> field) {
    out.push_back({fieldName(spelled), fieldPtr(field.value), false, true});
}

} // namespace detail

// HF_FOR_EACH(m, a, b, c) expands to m(a) m(b) m(c), for up to 256 arguments.
#define HF_PARENS ()
#define HF_EXPAND(...) HF_EXPAND4(HF_EXPAND4(HF_EXPAND4(HF_EXPAND4(__VA_ARGS__))))
#define HF_EXPAND4(...) HF_EXPAND3(HF_EXPAND3(HF_EXPAND3(HF_EXPAND3(__VA_ARGS__))))
#define HF_EXPAND3(...) HF_EXPAND2(HF_EXPAND2(HF_EXPAND2(HF_EXPAND2(__VA_ARGS__))))
#define HF_EXPAND2(...) HF_EXPAND1(HF_EXPAND1(HF_EXPAND1(HF_EXPAND1(__VA_ARGS__))))
#define HF_EXPAND1(...) __VA_ARGS__
#define HF_FOR_EACH(macro, ...) __VA_OPT__(HF_EXPAND(HF_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define HF_FOR_EACH_HELPER(macro, a1, ...)                                                         \
    macro(a1) __VA_OPT__(HF_FOR_EACH_AGAIN HF_PARENS(macro, __VA_ARGS__))
#define HF_FOR_EACH_AGAIN() HF_FOR_EACH_HELPER

#define HF_FIELD_ENTRY(x) ::hf::detail::addField(out, #x, x);
#define FIELDS(...)                                                                                \
    void reflectFields(std::vector<::hf::FieldInfo>& out) override {                               \
        using ::hf::readonly;                                                                      \
        using ::hf::optional;                                                                      \
        using ::hf::named;                                                                         \
        HF_FOR_EACH(HF_FIELD_ENTRY, __VA_ARGS__)                                                   \
    }

// NEEDS(rig, col, takeAudio): Ref<T> members that the script's own object must carry.
#define HF_NEED_ENTRY(x) out.push_back({::hf::detail::fieldName(#x), &x});
#define NEEDS(...)                                                                                 \
    void reflectNeeds(std::vector<::hf::NeedInfo>& out) override {                                 \
        HF_FOR_EACH(HF_NEED_ENTRY, __VA_ARGS__)                                                    \
    }

} // namespace hf
