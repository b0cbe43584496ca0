#pragma once

#include "design/controldesign.h"
#include "reading/script.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <span>
#include <vector>

namespace orvana {

// The controls of one window or panel, made from its design and found by name.
//
// It creates each control with its kind, options, geometry, font and caption,
// in tab order, and then applies the stacking order. It does not wire any
// behaviour: the window looks its controls up by name and connects them.
class ControlSet
{
public:
    ControlSet(QWidget *parent, std::span<const ControlDesign> design, const FontFamilies &fonts);

    // The control of this name. Asking for a name that is not in the design,
    // or for the wrong kind, is a programming error and stops the program.
    template <typename T> T *get(std::string_view name) const
    {
        T *control = qobject_cast<T *>(find(name));
        if (!control)
            missing(name);
        return control;
    }

    // Brings the controls to the front in this order, so the last one named is
    // drawn over all the others.
    void stack(std::span<const std::string_view> backToFront) const;

    // Names each control by its caption, for assistive technology.
    void nameByCaptions(std::span<const ControlCaption> captions) const;

private:
    QWidget *find(std::string_view name) const;
    [[noreturn]] static void missing(std::string_view name);

    QHash<QString, QWidget *> m_controls;
};

// The reference design with one edition's changes applied. A change naming a
// control the design does not have is a programming error and stops the
// program.
std::vector<ControlDesign> applyChanges(std::span<const ControlDesign> design,
                                        std::span<const ControlChange> changes);

} // namespace orvana
