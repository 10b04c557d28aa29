#pragma once

#include <QWidget>

#include <functional>

class AppState;
class GradientProminentButton;
class QPushButton;
class QTextEdit;
class WrappingCheckBox;

// The first screen of a run while the current terms are not accepted: a
// summary of the user's responsibility, the full terms in a scrolling,
// selectable text, and an agreement box that enables "I Agree & Continue".
// Accepting records the acceptance and moves to the welcome screen; "Quit"
// ends the program and records nothing.
//
// `agreed` lives only here, false when the screen is built, changed only by
// the box.
class TermsGateView final : public QWidget {
    Q_OBJECT

public:
    using QuitAction = std::function<void()>;

    // `quit` ends the program; tests pass their own.
    explicit TermsGateView(AppState &state, QWidget *parent = nullptr);
    TermsGateView(AppState &state, QuitAction quit, QWidget *parent = nullptr);

    bool agreed() const { return m_agreed; }

    WrappingCheckBox *agreementBox() const { return m_agreement; }
    QPushButton *quitButton() const { return m_quit; }
    GradientProminentButton *acceptButton() const { return m_accept; }
    QTextEdit *termsText() const { return m_terms; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setAgreed(bool agreed);
    void accept();

    AppState &m_state;
    QuitAction m_quitAction;
    bool m_agreed = false;
    WrappingCheckBox *m_agreement;
    QPushButton *m_quit;
    GradientProminentButton *m_accept;
    QTextEdit *m_terms;
};
