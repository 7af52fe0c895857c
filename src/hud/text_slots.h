// TextSlots<table>: the base of a script that writes an interface text table. Each row of the
// table is one of the script's scene fields, a Text named by the row's slot, and writeTexts puts
// every row's words in a set into its Text.
#pragma once

#include "hud/interface_texts.h"
#include "platform/core/behaviour.h"
#include "platform/ui/text.h"

#include <array>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hf {

template <const auto& Table>
class TextSlots : public Behaviour {
    static constexpr std::size_t kRows = std::tuple_size_v<std::remove_cvref_t<decltype(Table)>>;

public:
    // A row named by its slot, as in text("pizza"); a name that no row has does not compile.
    struct Row {
        consteval Row(const char* slot) : index(rowOf(Table, slot)) {}
        std::size_t index;
    };
    Ref<Text>& text(Row row) { return texts_[row.index]; }

    // Hand-written, as the fields are the table's rows: one reference field for each.
    void reflectFields(std::vector<FieldInfo>& out) override {
        for (std::size_t i = 0; i < kRows; ++i)
            detail::declareField(out, Table[i].slot, texts_[i], false);
    }

protected:
    void writeTexts(TextSet set) {
        for (std::size_t i = 0; i < kRows; ++i) texts_[i]->text = Table[i].words.in(set);
    }

private:
    std::array<Ref<Text>, kRows> texts_;
};

} // namespace hf
