// make-assets: draws every picture strip of the editor into PNG files.
#include <QGuiApplication>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    return 0;
}
