/*
 * Builds the widgets of one design and keeps them by name. The constructor walks the design in
 * order: it decodes each caption, creates the widget of the entry's kind, names it, and sets its
 * font, geometry, enabled and visible state, links it into the tab chain and stores it in
 * m_controls. get, stack and nameByCaptions only look controls up in that table. applyChanges
 * works on designs, not widgets: it returns a copy with each edition's overrides, ready for the
 * constructor.
 */
#include "controls/controlset.h"

#include "accessibility/accessibility.h"
#include "assets/pictures.h"
#include "controls/displaytext.h"
#include "platform/fonts.h"
#include "controls/label.h"
#include "controls/picturebox.h"
#include "controls/typingbox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace orvana {

namespace {

// Converts from the view's length, so a view without a terminating null is read correctly; names
// go through this same conversion both when stored and when looked up, so the keys match.
QString keyOf(std::string_view name)
{
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Return and the keypad's Enter press the focused push button, as Space does.
// Qt leaves both to a dialog's default button, which these windows do not have;
// making every button an auto-default one instead would also draw the focused
// one with the default button's frame.
class EnterPressesButton : public QObject
{
public:
    explicit EnterPressesButton(QPushButton *button) : QObject(button), m_button(button) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_button || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries the keypad modifier, so only that one is allowed; Shift or Ctrl
        // with Enter, and the repeats of a held key, are passed on unchanged, so holding Enter
        // clicks once.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) || key->isAutoRepeat())
            return false;
        m_button->click();
        return true;
    }

private:
    QPushButton *m_button;
};

QString captionOf(const ControlDesign &design)
{
    // Example: the notation "{E8}" becomes the single byte 0xE8 and then the character U+00E8.
    return displayText(decodeByteNotation(design.caption));
}

bool showsDisplayText(const ControlDesign &design)
{
    return design.font && design.font->face == FontFace::Display;
}

QWidget *createControl(QWidget *parent, const ControlDesign &design, const QString &caption,
                       Script script)
{
    switch (design.kind) {
    case ControlKind::PushButton: {
        auto *button = new QPushButton(literalCaption(caption), parent);
        button->setAutoDefault(false);
        button->installEventFilter(new EnterPressesButton(button));
        return button;
    }
    case ControlKind::TextBox: {
        auto *box = new QLineEdit(caption, parent);
        box->setAlignment((design.options.rightAligned ? Qt::AlignRight : Qt::AlignLeft) |
                          Qt::AlignVCenter);
        return box;
    }
    case ControlKind::TextArea: {
        // Both choices are QPlainTextEdit, so the settings below apply to either; only
        // display-font areas get the script for their clipboard handling.
        auto *area = showsDisplayText(design) ? new TypingBox(caption, script, parent)
                                              : new QPlainTextEdit(caption, parent);
        area->setLineWrapMode(QPlainTextEdit::NoWrap);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setTabChangesFocus(true);
        return area;
    }
    case ControlKind::Label: {
        auto *label = new Label(parent);
        label->setText(caption);
        label->setBorder(design.options.singleBorder ? Border::Single : Border::None);
        label->setBackground(design.options.transparent ? Background::Transparent
                                                        : Background::Opaque);
        return label;
    }
    case ControlKind::PictureBox: {
        auto *box = new PictureBox(parent);
        box->setBorder(design.options.singleBorder ? Border::Single : Border::None);
        // An empty name leaves the box without a picture, so it paints only its frame.
        if (!design.picture.empty())
            box->setPicture(picture(keyOf(design.picture)));
        return box;
    }
    }
    return nullptr;
}

void applyFont(QWidget *control, const std::optional<FontSetting> &font,
               const FontFamilies &families)
{
    if (!font) {
        useDefaultControlFont(control);
        return;
    }
    control->setFont(requestFont(families, *font));
}

} // namespace

ControlSet::ControlSet(QWidget *parent, std::span<const ControlDesign> design,
                       const FontFamilies &fonts)
{
    // One DPI, read from the parent, converts every control's geometry.
    const double dpi = parent->logicalDpiY();
    QWidget *previousInTabOrder = nullptr;
    for (const ControlDesign &item : design) {
        const QString caption = captionOf(item);
        QWidget *control = createControl(parent, item, caption, fonts.script);
        control->setObjectName(keyOf(item.name));
        applyFont(control, item.font, fonts);
        if (showsDisplayText(item))
            makeReadable(control, caption, fonts.script);
        control->setGeometry(twipsToPixels(item.geometry, dpi));
        // Done after setGeometry: setTopTwips moves the box to the row its twips give while
        // keeping the x just set.
        if (auto *box = qobject_cast<PictureBox *>(control))
            box->setTopTwips(static_cast<float>(item.geometry.top));
        if (item.options.disabled)
            control->setEnabled(false);
        if (item.options.hidden)
            control->setVisible(false);
        // Tab order follows the design's order among focusable controls only; Label and PictureBox
        // set no focus policy, so they stay out of the chain.
        if (control->focusPolicy() != Qt::NoFocus) {
            if (previousInTabOrder)
                QWidget::setTabOrder(previousInTabOrder, control);
            previousInTabOrder = control;
        }
        // The key is the object name set above; a second entry with the same name replaces the
        // first in the table.
        m_controls.insert(control->objectName(), control);
    }
}

void ControlSet::stack(std::span<const std::string_view> backToFront) const
{
    for (std::string_view name : backToFront)
        get<QWidget>(name)->raise();
}

void ControlSet::nameByCaptions(std::span<const ControlCaption> captions) const
{
    // Either name missing from the set stops the program through get.
    for (const ControlCaption &entry : captions)
        nameByCaption(get<QWidget>(entry.control), get<QWidget>(entry.caption));
}

QWidget *ControlSet::find(std::string_view name) const
{
    // QHash::value gives null for an unknown name, which get then reports through missing.
    return m_controls.value(keyOf(name));
}

void ControlSet::missing(std::string_view name)
{
    qFatal("No control named %.*s of the kind asked for", static_cast<int>(name.size()),
           name.data());
}

std::vector<ControlDesign> applyChanges(std::span<const ControlDesign> design,
                                        std::span<const ControlChange> changes)
{
    // The input design is left untouched; changes apply to the copy.
    std::vector<ControlDesign> result(design.begin(), design.end());
    for (const ControlChange &change : changes) {
        auto it = std::find_if(result.begin(), result.end(),
                               [&](const ControlDesign &c) { return c.name == change.name; });
        if (it == result.end())
            qFatal("An edition changes a control the design does not have: %.*s",
                   static_cast<int>(change.name.size()), change.name.data());
        // Only the fields a change gives are overwritten, and changes to the same control apply in
        // order, so a later one wins; kind, options and picture always stay as designed.
        if (change.geometry)
            it->geometry = *change.geometry;
        if (change.font)
            it->font = change.font;
        if (change.caption)
            it->caption = *change.caption;
    }
    return result;
}

} // namespace orvana
