// TItemField: a field of a map item (an object's position, words and kind,
// a location's cell) that reads as its value anywhere and is written only by
// the item itself. Every change then goes through the item's setters, which
// tell the map holding the item that it changed; the undo history relies on
// that to share what no edit touched without comparing it.
#pragma once

namespace kestrel {

template <typename T, typename TItem> class TItemField {
public:
    constexpr TItemField() = default;
    constexpr TItemField(const TItemField&) = default;
    constexpr operator T() const { return FValue; }
    // The plain value, where a template wants it (std::max, auto).
    constexpr T Value() const { return FValue; }

private:
    friend TItem;
    constexpr TItemField(T value) : FValue(value) {}
    constexpr TItemField& operator=(const TItemField&) = default;
    constexpr TItemField& operator=(T value) {
        FValue = value;
        return *this;
    }

    T FValue{};
};

} // namespace kestrel
