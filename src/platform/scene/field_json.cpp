/*
 * Converts one reflected field at a time between JSON and the variable that its FieldPtr points
 * at. Reading, writing and naming each visit that variant with one lambda per kind of field, so a
 * new kind must be added to all three before they compile. Reading stores the value through the
 * pointer and the range check then looks at what was stored, so checkFieldRange belongs after a
 * successful fieldFromJson. References use the same "@id" or "@id:Class" spelling both ways, and
 * are looked up through the resolver that the caller passes in.
 */
#include "platform/scene/field_json.h"

#include "platform/core/game_object.h"
#include "platform/core/json_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace hf {

namespace {

// Joins several lambdas into one callable by inheriting their call operators, so that std::visit
// picks the lambda by the pointer type held.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Deduces the bases from the lambdas given, whose types have no names to write out.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

bool isFiniteNumber(const nlohmann::json& v) { return isFiniteFloat(v); }

// Takes an array of exactly `n` finite numbers. When a later element is bad the earlier ones are
// already in `out`, so callers read into a local buffer and touch the field only on success.
bool readFloats(const nlohmann::json& v, std::size_t n, float* out) {
    if (!v.is_array() || v.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!isFiniteNumber(v[i])) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

// Empty for an unset reference, which fieldToJson turns into null.
std::string refSpelling(const RefBase& ref) {
    GameObject* object = ref.object();
    if (!object) return {};
    std::string s = "@" + object->id();
    if (Component* c = ref.component()) s += ":" + c->className();
    return s;
}

} // namespace

// The text follows "expected" in the type error, hence the articles.
std::string fieldTypeName(const FieldPtr& ptr) {
    return std::visit(Overloaded{[](bool*) { return std::string("true or false"); },
                                 [](int*) { return std::string("a whole number"); },
                                 [](float*) { return std::string("a number"); },
                                 [](std::string*) { return std::string("a string"); },
                                 [](Vec2*) { return std::string("an array of 2 numbers"); },
                                 [](Vec3*) { return std::string("an array of 3 numbers"); },
                                 [](Color*) { return std::string("an array of 3 or 4 numbers"); },
                                 [](RefBase*) { return std::string("a reference \"@id\""); },
                                 [](CustomField*) { return std::string("a structured value"); }},
                      ptr);
}

bool fieldFromJson(const FieldInfo& field,
                   const nlohmann::json& value,
                   const RefResolver& refs,
                   const std::string& path,
                   std::vector<std::string>& errors) {
    // Returns false so that each lambda can report and fail in one statement, before it has
    // written to the field.
    auto typeError = [&] {
        errors.push_back(path + ": wrong type: expected " + fieldTypeName(field.ptr) + ", got " +
                         shortDump(value));
        return false;
    };
    return std::visit(
        Overloaded{[&](bool* p) {
                       if (!value.is_boolean()) return typeError();
                       *p = value.get<bool>();
                       return true;
                   },
                   [&](int* p) {
                       // True for signed and unsigned integers but not for 3.0, so a whole number
                       // written with a decimal point is refused.
                       if (!value.is_number_integer()) return typeError();
                       // An unsigned value past the signed range would wrap when read as signed.
                       if (value.is_number_unsigned() &&
                           value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
                           return typeError();
                       auto v = value.get<long long>();
                       // The value now fits a long long. This catches what lies below the int
                       // range, such as -3000000000; 3000000000, parsed as unsigned, was refused
                       // above.
                       if (v < INT32_MIN || v > INT32_MAX) return typeError();
                       *p = static_cast<int>(v);
                       return true;
                   },
                   [&](float* p) {
                       if (!isFiniteNumber(value)) return typeError();
                       *p = value.get<float>();
                       return true;
                   },
                   [&](std::string* p) {
                       if (!value.is_string()) return typeError();
                       *p = value.get<std::string>();
                       return true;
                   },
                   [&](Vec2* p) {
                       float f[2];
                       if (!readFloats(value, 2, f)) return typeError();
                       *p = Vec2(f[0], f[1]);
                       return true;
                   },
                   [&](Vec3* p) {
                       float f[3];
                       if (!readFloats(value, 3, f)) return typeError();
                       *p = Vec3(f[0], f[1], f[2]);
                       return true;
                   },
                   [&](Color* p) {
                       float f[4] = {1, 1, 1, 1};
                       // Three numbers leave alpha at its initial 1: [0.2, 0.4, 0.6] becomes an
                       // opaque colour. The first attempt writes nothing when the size is not 4,
                       // so that 1 is still there for the second.
                       if (!readFloats(value, 4, f) && !readFloats(value, 3, f)) return typeError();
                       *p = Color{f[0], f[1], f[2], f[3]};
                       return true;
                   },
                   [&](RefBase* p) {
                       // Null clears any reference here, required or not; Loader::setFields
                       // refuses null for a required one before it calls this.
                       if (value.is_null()) {
                           p->clear();
                           return true;
                       }
                       if (!value.is_string()) return typeError();
                       std::string text = value.get<std::string>();
                       if (text.size() < 2 || text[0] != '@') return typeError();
                       std::string id = text.substr(1);
                       std::string component;
                       // Splits at the first colon: "@door:Hinge" gives the id "door" and the
                       // class "Hinge". Without a colon the class stays empty and bind gets the
                       // object alone.
                       if (auto colon = id.find(':'); colon != std::string::npos) {
                           component = id.substr(colon + 1);
                           id = id.substr(0, colon);
                           // "@id:" is a class left out, not the object itself.
                           if (component.empty()) {
                               errors.push_back(path + ": the reference " + shortDump(value) +
                                                " names no class after the colon");
                               return false;
                           }
                       }
                       // The object must already exist, so fields can be read only once the
                       // objects they refer to have been created.
                       GameObject* object = refs.findObject(id);
                       if (!object) {
                           errors.push_back(path + ": reference to a missing object \"" + id +
                                            "\"");
                           return false;
                       }
                       std::string why;
                       if (!p->bind(*object, component, why)) {
                           errors.push_back(path + ": dangling reference " + text + ": " + why);
                           return false;
                       }
                       return true;
                   },
                   [&](CustomField* p) { return p->load(value, refs, path, errors); }},
        field.ptr);
}

bool checkFieldRange(const FieldInfo& field,
                     const std::string& path,
                     std::vector<std::string>& errors) {
    if (!field.range) return true;
    const FieldRange& range = *field.range;
    bool inRange = true;
    // Does not stop at the first failure, so a vector with two elements out of range gives two
    // errors.
    auto check = [&](float value, const std::string& where) {
        if (range.contains(value)) return;
        errors.push_back(where + ": expected " + range.describe() + ", got " +
                         fieldNumberText(value));
        inRange = false;
    };
    auto checkEach = [&](const float* values, int count) {
        // The second element of a field at "/size" is reported at "/size/1".
        for (int i = 0; i < count; ++i) check(values[i], path + "/" + std::to_string(i));
    };
    // Kinds without numbers fall to the generic lambda at the end and pass; an exact pointer type
    // is preferred over it.
    std::visit(Overloaded{[&](int* p) { check(static_cast<float>(*p), path); },
                          [&](float* p) { check(*p, path); }, [&](Vec2* p) { checkEach(&p->x, 2); },
                          [&](Vec3* p) { checkEach(&p->x, 3); },
                          [&](Color* p) {
                              // Lines the channels up in the order of the JSON array, so index 3
                              // is alpha. A colour given as three numbers has its alpha of 1
                              // checked as well.
                              const float channels[4] = {p->r, p->g, p->b, p->a};
                              checkEach(channels, 4);
                          },
                          [](auto*) {}},
               field.ptr);
    return inRange;
}

// Each lambda names its return type because std::visit needs the same one from all of them.
nlohmann::json fieldToJson(const FieldInfo& field) {
    return std::visit(
        Overloaded{[](bool* p) -> nlohmann::json { return *p; },
                   [](int* p) -> nlohmann::json { return *p; },
                   [](float* p) -> nlohmann::json { return roundForDump(*p); },
                   [](std::string* p) -> nlohmann::json { return *p; },
                   [](Vec2* p) -> nlohmann::json {
                       // A braced list of plain numbers becomes a JSON array, the form that
                       // readFloats takes back.
                       return {roundForDump(p->x), roundForDump(p->y)};
                   },
                   [](Vec3* p) -> nlohmann::json {
                       return {roundForDump(p->x), roundForDump(p->y), roundForDump(p->z)};
                   },
                   [](Color* p) -> nlohmann::json {
                       return {roundForDump(p->r), roundForDump(p->g), roundForDump(p->b),
                               roundForDump(p->a)};
                   },
                   [](RefBase* p) -> nlohmann::json {
                       std::string s = refSpelling(*p);
                       // fieldFromJson reads this null as a cleared reference, so an unset one
                       // survives a round trip.
                       if (s.empty()) return nullptr;
                       return s;
                   },
                   [](CustomField* p) -> nlohmann::json { return p->dump(); }},
        field.ptr);
}

} // namespace hf
