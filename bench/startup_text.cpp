// A second yardstick for start-up figures: a Qt window with one of each kind
// of text control the main window has (a label, a push button, a one-line and
// a multi-line text box), so that what any window with text pays (the font
// database, the first text widgets) is not counted against the program.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("text"));
    auto *label = new QLabel(QStringLiteral("A label"), &window);
    label->move(10, 10);
    auto *button = new QPushButton(QStringLiteral("A button"), &window);
    button->move(10, 40);
    auto *line = new QLineEdit(QStringLiteral("0"), &window);
    line->move(10, 80);
    auto *area = new QPlainTextEdit(&window);
    area->setGeometry(10, 120, 300, 150);
    window.showMaximized();
    return QApplication::exec();
}
