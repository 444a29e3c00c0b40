#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <memory>

// Answers the next message box with the button, as soon as it is up, noting it in seen as
// "title|text" (and "|icon" if it has one). A box that does not come within patience (a second)
// is noted in neverCame under what was awaited, unless nothing was.
inline void AnswerNextMessage(QObject* owner, QMessageBox::StandardButton button, QStringList* seen,
                              const QString& awaited = {}, QStringList* neverCame = nullptr, int patienceMs = 1000)
{
    auto* poll = new QTimer(owner);
    auto tries = std::make_shared<int>(0);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, owner, [poll, tries, button, seen, awaited, neverCame, patienceMs] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box && ++*tries <= patienceMs / 10)
            return;
        poll->stop();  // once: the box's own loop may run this timer again before it is gone
        poll->deleteLater();
        if (!box) {
            if (neverCame && !awaited.isEmpty())
                *neverCame << awaited;
            return;
        }
        *seen << box->windowTitle() + QLatin1Char('|') + box->text() +
                     (box->icon() == QMessageBox::NoIcon ? QString() : QStringLiteral("|icon"));
        if (QAbstractButton* answer = box->button(button))
            answer->click();
        else
            box->reject();
    });
    poll->start();
}
