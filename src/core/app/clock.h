#pragma once
// Today's date and the time of day come from a clock object, so that tests can
// fix them.
#include <QDateTime>

namespace brevano {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime when) : m_when(std::move(when)) {}
    QDateTime now() const override { return m_when; }
    void set(const QDateTime &when) { m_when = when; }

private:
    QDateTime m_when;
};

} // namespace brevano
