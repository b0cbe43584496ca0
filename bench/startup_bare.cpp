// The yardstick for start-up figures: a Qt program that does nothing but
// show one empty window, maximised like the programs being measured.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.showMaximized();
    return QApplication::exec();
}
