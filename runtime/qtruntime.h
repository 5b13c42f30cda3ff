#pragma once

#include "runtime/runtime.h"

#include <random>

class QtRuntime : public Runtime
{
public:
    // Set on the application while the game handles events from inside its own code (a pause):
    // an event loop started there, such as a web page's box, would hold the game until it ends.
    static constexpr const char *GameWaiting = "vorlinaGameWaiting";

    QtRuntime();

    int MsgBox(QWidget *owner, const QString &prompt, int buttons = MsgOkOnly) override;
    QString InputBox(QWidget *owner, const QString &prompt, const QString &title) override;
    void Randomize() override;
    float Rnd() override;
    double Timer() override;
    void DoEvents(double maxWait = 0) override;
    void Beep() override;
    void End(int status = 0) override;
    bool Shell(const QString &program, int windowStyle) override;
    bool FileExists(const QString &path) override;

private:
    std::mt19937 m_random;
};
