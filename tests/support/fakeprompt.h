// A Prompt for logic tests: records every message and answers questions from a queue.
#pragma once

#include "session/prompt.h"

#include <QStringList>

namespace testing_support {

class FakePrompt : public session::Prompt {
public:
    QStringList shown;     // "kind: text" in order
    QList<bool> answers;   // for confirm(); Yes when empty
    QStringList inputs;    // for textInput()

    void information(const QString &t) override { shown << QStringLiteral("information: ") + t; }
    void warning(const QString &t) override { shown << QStringLiteral("warning: ") + t; }
    void error(const QString &t) override { shown << QStringLiteral("error: ") + t; }
    void message(const QString &t) override { shown << QStringLiteral("message: ") + t; }
    bool confirm(const QString &t) override
    {
        shown << QStringLiteral("confirm: ") + t;
        return answers.isEmpty() ? true : answers.takeFirst();
    }
    bool textInput(const QString &, const QString &label, QString &value) override
    {
        shown << QStringLiteral("input: ") + label;
        if (inputs.isEmpty())
            return false;
        value = inputs.takeFirst();
        return true;
    }
    int count(const QString &entry) const { return static_cast<int>(shown.count(entry)); }
};

}  // namespace testing_support
