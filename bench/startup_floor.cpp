// The floor for start-up figures: a plain Qt program that paints what the
// main window of demo_hindi shows when it opens (the same controls, captions,
// fonts, sizes and pictures) and nothing else: no menu, no hidden windows, no
// accessibility, no window icon, no design tables. Plain Qt controls stand in
// for the program's own labels and picture boxes.
//
// It loads the font configuration as demo_hindi does, so that the two differ
// in what their windows are made of, not in how fontconfig starts.
//
// What demo_hindi costs beyond this program is what its own structure costs.
#include "assets/pictures.h"
#include "platform/fontconfiguration.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <cmath>

namespace {

enum class Kind
{
    Button,
    FocusedButton, // has the keyboard focus when the window opens
    DisabledButton,
    SpeedBox,
    TypingBox,
    Label,
    BorderedLabel,
    Picture,
};

struct Control
{
    Kind kind;
    int left, top, width, height; // twips
    const char *families;         // comma-separated; nullptr: the default control font
    double points;
    bool bold;
    const char *text; // Latin-1 caption, or the picture's resource path
};

constexpr char display[] = "Orvana";
constexpr char english[] = "Microsoft Sans Serif,MS Sans Serif,Nimbus Sans";

// The visible controls of the Devanagari main window, back to front.
// clang-format off
constexpr Control controls[] = {
    {Kind::Label, 6240, 0, 2895, 975, english, 12, true,
     "Please load \"Orvana\" before running this programme."},
    {Kind::Label, 360, 3720, 495, 375, display, 15.75, false, "gait"},
    {Kind::Label, 2520, 3840, 4455, 495, display, 18, false,
     "\xCCpyaa marazI yaa ihndI maoM Ta[p kroM"},
    {Kind::BorderedLabel, 3120, 120, 2895, 615, display, 21.75, false, "Aaorvaa kI sauivaQaa"},
    {Kind::BorderedLabel, 3120, 720, 2895, 375, english, 9.75, false, "Demonstration of ORVANA"},
    {Kind::Label, 240, 2400, 2670, 465, display, 20.25, false, "rmaoSa tqaa saunaIta"},
    {Kind::Label, 3120, 2760, 6375, 855, display, 20.25, false,
     "Aba kmpyaUTr pr kama krnao ko ilayao AMga`jaI saIKnaa Ainavaaya- nahIM hO. Aap Aarama sao "
     "ihndI maoM kama kr sakto hOM."},
    {Kind::Label, 3120, 1200, 6015, 1365, english, 9.75, false,
     "This programme is just to demonstrate that we can prepare software in indian languages for "
     "easy use by the common people. The user does not have to learn English to be able to work "
     "on computers. Please feel free to take advantage of this for use in Hindi, Marathi, "
     "Gurmukhi and Gujarati. This is available free of cost."},
    {Kind::TypingBox, 2040, 4320, 4695, 2055, display, 15.75, false, ""},
    {Kind::Picture, 240, 240, 2685, 2130, nullptr, 0, false, "photograph"},
    {Kind::Picture, 7800, 5760, 1275, 660, nullptr, 0, false, "rocket"},
    {Kind::SpeedBox, 960, 3720, 495, 375, nullptr, 0, false, "0"},
    {Kind::Button, 240, 5760, 1455, 495, display, 15.75, false, "samaaPt"},
    {Kind::DisabledButton, 240, 5040, 1455, 495, display, 15.75, false, "]Dana BaroM "},
    {Kind::FocusedButton, 240, 4320, 1455, 495, display, 15.75, false, "Sau$ kroM"},
};
// clang-format on

int pixels(int twips, double dpi)
{
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

QWidget *make(const Control &c, QWidget *parent)
{
    const QString text = QString::fromLatin1(c.text);
    switch (c.kind) {
    case Kind::Button:
    case Kind::FocusedButton:
    case Kind::DisabledButton: {
        auto *button = new QPushButton(text, parent);
        button->setEnabled(c.kind != Kind::DisabledButton);
        if (c.kind == Kind::FocusedButton)
            button->setFocus();
        return button;
    }
    case Kind::SpeedBox: {
        auto *box = new QLineEdit(text, parent);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return box;
    }
    case Kind::TypingBox: {
        auto *area = new QPlainTextEdit(parent);
        area->setLineWrapMode(QPlainTextEdit::NoWrap);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return area;
    }
    case Kind::Label:
    case Kind::BorderedLabel: {
        auto *label = new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAutoFillBackground(true);
        if (c.kind == Kind::BorderedLabel)
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return label;
    }
    case Kind::Picture: {
        auto *box = new QLabel(parent);
        box->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        box->setPixmap(orvana::picture(text));
        return box;
    }
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    orvana::loadFontConfiguration();
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    const double dpi = window.logicalDpiY();
    for (const Control &c : controls) {
        QWidget *control = make(c, &window);
        if (c.families) {
            QFont font{QString::fromLatin1(c.families).split(u',')};
            font.setPointSizeF(c.points);
            font.setWeight(c.bold ? QFont::Bold : QFont::Normal);
            control->setFont(font);
        }
        const int left = pixels(c.left, dpi), top = pixels(c.top, dpi);
        control->setGeometry(left, top, pixels(c.left + c.width, dpi) - left,
                             pixels(c.top + c.height, dpi) - top);
    }
    window.showMaximized();
    return QApplication::exec();
}
