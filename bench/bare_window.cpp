// The smallest Qt Widgets program with one window the size of the program's first window,
// to compare start-up time and memory with the program.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(334, 159);
    window.show();
    return QApplication::exec();
}
