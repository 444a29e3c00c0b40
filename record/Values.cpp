#include "record/Values.h"

#include <QTimeZone>

namespace record {

QString TimeText(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'"));
}

QDateTime TimeFromText(const QString& text)
{
    // Date and time apart, so that the text is never read as a local time (which a change
    // to summer time may skip).
    if (text.size() != 20 || text[10] != u'T' || text[19] != u'Z')
        return {};
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    const QTime time = QTime::fromString(text.mid(11, 8), Qt::ISODate);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, QTimeZone::utc());
}

QDateTime TimeOrNow(const QDateTime& time)
{
    return time.isValid() ? time : QDateTime::currentDateTimeUtc();
}

QString NumbersText(const QList<int>& numbers)
{
    QStringList words;
    words.reserve(numbers.size());
    for (int number : numbers)
        words.append(QString::number(number));
    return words.join(u' ');
}

QList<int> NumbersFromText(const QString& text)
{
    QList<int> numbers;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        numbers.append(word.toInt());
    return numbers;
}

QVariant TextOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

}  // namespace record
