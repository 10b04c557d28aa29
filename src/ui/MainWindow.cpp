#include "ui/MainWindow.h"

#include <QLabel>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent) {
    setMinimumSize(860, 680);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Sweepwell"), this), 0, Qt::AlignCenter);
}
