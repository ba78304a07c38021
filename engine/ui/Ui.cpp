/*
 * Names the fields of the on-screen elements for reflection, and runs or searches the calls bound
 * to a button.
 */
#include "engine/ui/Ui.h"

namespace engine {

void Text::bind(ClassBuilder<Text>& c) {
    c.field("text", &Text::text);
    c.field("rect", &Text::rect);
    c.field("size", &Text::size);
    c.field("colour", &Text::colour);
}

void Button::bind(ClassBuilder<Button>& c) {
    c.field("interactable", &Button::interactable);
    c.field("rect", &Button::rect);
    c.field("label", &Button::label);
    c.field("onClick", &Button::onClick);
}

void Button::press() const {
    // Copied: a bound call may load a scene or switch this control.
    const std::vector<Binding> calls = onClick;
    // A binding without an argument passes 0.
    for (const Binding& b : calls)
        b.operation->call(*b.target, b.argument.value_or(0));
}

bool Button::calls(std::string_view cls, std::string_view operation,
                   std::optional<int> argument) const {
    // A binding that lacks a target or an operation is no match. When an argument is asked for, a
    // binding without one does not match either, since an empty optional never equals a value.
    for (const Binding& b : onClick)
        if (b.target && b.operation && b.target->class_info().name == cls &&
            b.operation->name == operation && (!argument || b.argument == argument))
            return true;
    return false;
}

void Image::bind(ClassBuilder<Image>& c) {
    c.field("rect", &Image::rect);
    c.field("colour", &Image::colour);
    c.field("sprite", &Image::sprite);
}

void Panel::bind(ClassBuilder<Panel>& c) {
    c.field("rect", &Panel::rect);
    c.field("colour", &Panel::colour);
}

} // namespace engine
