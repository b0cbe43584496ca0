// The floor for the launch loop's processor share under Wine: a plain Qt
// window that moves one picture up by a number of pixels once per frame, by
// one precise timer kept running, as a Qt program would animate it. It has
// none of the programs' controls, fonts or pacing.
//
// usage: bench_flight_floor.exe <pixels per frame>
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int step = argc > 1 ? std::atoi(argv[1]) : 0;

    QWidget window;
    window.setWindowTitle(QStringLiteral("Flight floor"));
    window.resize(640, 480);
    QPixmap picture(85, 44);
    picture.fill(Qt::darkRed);
    auto *rocket = new QLabel(&window);
    rocket->setPixmap(picture);
    rocket->move(280, 400);

    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frames, &QTimer::timeout, [&] {
        const int top = rocket->y() - step;
        rocket->move(rocket->x(), top < 0 ? 400 : top);
    });
    frames.start(1000 / 60);
    window.show();
    return QApplication::exec();
}
