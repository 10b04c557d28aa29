/*
 * Creates the state first, since the root view is built on a reference to it, and lets that view
 * fill the window without margins.
 */
#include "ui/MainWindow.h"

#include "core/state/AppState.h"
#include "ui/kit/AppLogoImage.h"
#include "ui/RootView.h"

#include <QIcon>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
    , m_state(new AppState(this))
    , m_root(new RootView(*m_state)) {
    setMinimumSize(minimumWidth, minimumHeight);
    resize(minimumWidth, minimumHeight);
    setWindowIcon(QIcon(AppLogoImage::defaultImagePath()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the view to the layout also makes the window its parent.
    layout->addWidget(m_root);
}

MainWindow::~MainWindow() = default;
