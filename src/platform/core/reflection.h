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
#include <limits>
#include <optional>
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
    virtual bool load(const nlohmann::json& value,
                      const RefResolver& refs,
                      const std::string& path,
                      std::vector<std::string>& errors) = 0;
    virtual nlohmann::json dump() const = 0;
    // The references the value holds, which its load sets.
    virtual void heldReferences(std::vector<const RefBase*>&) const {}
};

using FieldPtr =
    std::variant<bool*, int*, float*, std::string*, Vec2*, Vec3*, Color*, RefBase*, CustomField*>;

// Numbers in state dumps: rounded to 5 decimals, never "-0", so dumps stay readable and stable.
double roundForDump(double value);

// The values a numeric field may take (each element of a vector or colour); a scene file that
// gives anything else is refused with the field's path. Declared with within(), atLeast(), above().
struct FieldRange {
    float min = -std::numeric_limits<float>::max();
    float max = std::numeric_limits<float>::max();
    bool aboveMin = false; // min itself is refused (a size, a speed that must move)

    bool contains(float value) const {
        return (aboveMin ? value > min : value >= min) && value <= max;
    }
    // "a number from 0 to 10", "a number of at least 0", "a number above 0 and at most 5"
    std::string describe() const;
};

// A number as range errors quote it ("%g": 100, 0.5, 1e+09).
std::string fieldNumberText(float value);

struct FieldInfo {
    std::string_view name;
    FieldPtr ptr;
    bool readOnly = false;
    bool optional = false; // a reference that a scene may leave unset
    std::optional<FieldRange> range = std::nullopt;
};

// What declares fields without being a component (a material): the same FIELDS, read the same way.
class FieldOwner {
public:
    virtual ~FieldOwner() = default;
    virtual void reflectFields(std::vector<FieldInfo>&) {}
};

// A component that a script needs on its own object, bound from that object before the script
// starts; a scene whose object lacks it is refused at load.
struct NeedInfo {
    std::string_view name;
    RefBase* ref;
    // Also a field: shown in the dump, or (when settable too) given by the scene file as well.
    bool shown = false;
    bool settable = false;
};

struct ActionInfo {
    std::string_view name;
    std::function<void()> invoke;
};

// Options of a field declaration, after its type, name and default value:
//     (float, speed, 2.0f, atLeast(0))       a range the scene's value must fall in
//     (Ref<Image>, hint, optional)           a reference a scene may leave unset
//     (bool, not_, false, named("not"))      a scene name that differs from the member's
constexpr FieldRange within(float min, float max) { return {min, max, false}; }
constexpr FieldRange atLeast(float min) { return {min, std::numeric_limits<float>::max(), false}; }
constexpr FieldRange above(float min, float max = std::numeric_limits<float>::max()) {
    return {min, max, true};
}
struct MayBeUnset {};
inline constexpr MayBeUnset optional{};
struct SceneName {
    const char* name;
};
// Options of a need: the dump shows it too, or a scene file may give it too (a field the file may
// leave out; the object's own component is bound over it before start() all the same).
struct ShowInDump {};
inline constexpr ShowInDump showInDump{};
struct SceneMaySet {};
inline constexpr SceneMaySet sceneMaySet{};
constexpr SceneName named(const char* name) { return {name}; }

namespace detail {

// A member's name as scenes know it: without the trailing underscore of a private member.
std::string_view sceneFieldName(std::string_view member);

template <class T>
FieldPtr fieldPtr(T& value) {
    if constexpr (std::is_base_of_v<RefBase, T>)
        return static_cast<RefBase*>(&value);
    else if constexpr (std::is_base_of_v<CustomField, T>)
        return static_cast<CustomField*>(&value);
    else
        return &value;
}

template <class A>
inline constexpr bool isFieldOption =
    std::is_same_v<std::decay_t<A>, FieldRange> || std::is_same_v<std::decay_t<A>, MayBeUnset> ||
    std::is_same_v<std::decay_t<A>, SceneName>;

// The declared default, the one argument that is not an option; value-initialised without one.
template <class T>
T initialValue() {
    return T{};
}
template <class T, class First, class... Rest>
T initialValue(First&& first, Rest&&... rest) {
    if constexpr (isFieldOption<First>) {
        return initialValue<T>(std::forward<Rest>(rest)...);
    } else {
        static_assert((isFieldOption<Rest> && ...), "a field declares one default value");
        return T(std::forward<First>(first));
    }
}

inline void applyFieldOption(FieldInfo& field, const FieldRange& range) { field.range = range; }
inline void applyFieldOption(FieldInfo& field, MayBeUnset) { field.optional = true; }
inline void applyFieldOption(FieldInfo& field, SceneName name) { field.name = name.name; }
template <class A>
void applyFieldOption(FieldInfo&, const A&) {} // the default value

template <class T, class... A>
void declareField(std::vector<FieldInfo>& out,
                  std::string_view member,
                  T& value,
                  bool readOnly,
                  const A&... options) {
    if constexpr (std::is_base_of_v<CustomField, T> || std::is_base_of_v<RefBase, T>) {
        static_assert(!(std::is_same_v<A, FieldRange> || ...), "a range needs a number");
    }
    FieldInfo field{sceneFieldName(member), fieldPtr(value), readOnly};
    (applyFieldOption(field, options), ...);
    out.push_back(field);
}

inline void applyNeedOption(NeedInfo& need, ShowInDump) { need.shown = true; }
inline void applyNeedOption(NeedInfo& need, SceneMaySet) { need.settable = true; }
template <class... A>
void declareNeed(std::vector<NeedInfo>& out,
                 std::string_view member,
                 RefBase& ref,
                 const A&... options) {
    NeedInfo need{sceneFieldName(member), &ref};
    (applyNeedOption(need, options), ...);
    out.push_back(need);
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

// Each field is declared once, as (type, name[, default][, options...]); the macro declares the
// member and the table that the loader, the validator and the dump read:
//
//     FIELDS((float, smooth, 5.0f, atLeast(0)), (Ref<Image>, DoorOpen), (float, Gradus, 90.0f))
//     STATE((bool, open, false))             shown in the dump, never set by a scene
//     NEEDS((Ref<AudioSource>, doorSound))   on the script's own object, bound before start()
//
// The members take the access of the section the macro stands in. A class whose base declares
// fields too names the base: MORE_FIELDS(DoorScript, ...), MORE_STATE, MORE_NEEDS.
#define HF_DECLARE_MEMBER(field) HF_DECLARE_MEMBER_I field
#define HF_DECLARE_MEMBER_I(Type, name, ...)                                                       \
    Type name = ::hf::detail::initialValue<Type>(__VA_ARGS__);
#define HF_SETTABLE_ENTRY(field) HF_SETTABLE_ENTRY_I field
#define HF_SETTABLE_ENTRY_I(Type, name, ...)                                                       \
    ::hf::detail::declareField(out, #name, name, false __VA_OPT__(, ) __VA_ARGS__);
#define HF_STATE_ENTRY(field) HF_STATE_ENTRY_I field
#define HF_STATE_ENTRY_I(Type, name, ...)                                                          \
    ::hf::detail::declareField(out, #name, name, true __VA_OPT__(, ) __VA_ARGS__);
#define HF_NEED_MEMBER(field) HF_NEED_MEMBER_I field
#define HF_NEED_MEMBER_I(Type, name, ...) Type name;
#define HF_NEED_DECL_ENTRY(field) HF_NEED_DECL_ENTRY_I field
#define HF_NEED_DECL_ENTRY_I(Type, name, ...)                                                      \
    ::hf::detail::declareNeed(out, #name, name __VA_OPT__(, ) __VA_ARGS__);

#define HF_FIELDS_WITH_BASE(call, ...)                                                             \
    HF_FOR_EACH(HF_DECLARE_MEMBER, __VA_ARGS__)                                                    \
    void reflectFields(std::vector<::hf::FieldInfo>& out) override {                               \
        call;                                                                                      \
        HF_FOR_EACH(HF_SETTABLE_ENTRY, __VA_ARGS__)                                                \
    }
#define FIELDS(...) HF_FIELDS_WITH_BASE((void)out, __VA_ARGS__)
#define MORE_FIELDS(Base, ...) HF_FIELDS_WITH_BASE(Base::reflectFields(out), __VA_ARGS__)

#define HF_STATE_WITH_BASE(call, ...)                                                              \
    HF_FOR_EACH(HF_DECLARE_MEMBER, __VA_ARGS__)                                                    \
    void reflectState(std::vector<::hf::FieldInfo>& out) override {                                \
        call;                                                                                      \
        HF_FOR_EACH(HF_STATE_ENTRY, __VA_ARGS__)                                                   \
    }
#define STATE(...) HF_STATE_WITH_BASE((void)out, __VA_ARGS__)
#define MORE_STATE(Base, ...) HF_STATE_WITH_BASE(Base::reflectState(out), __VA_ARGS__)

#define HF_NEEDS_WITH_BASE(call, ...)                                                              \
    HF_FOR_EACH(HF_NEED_MEMBER, __VA_ARGS__)                                                       \
    void reflectNeeds(std::vector<::hf::NeedInfo>& out) override {                                 \
        call;                                                                                      \
        HF_FOR_EACH(HF_NEED_DECL_ENTRY, __VA_ARGS__)                                               \
    }
#define NEEDS(...) HF_NEEDS_WITH_BASE((void)out, __VA_ARGS__)
#define MORE_NEEDS(Base, ...) HF_NEEDS_WITH_BASE(Base::reflectNeeds(out), __VA_ARGS__)

} // namespace hf
