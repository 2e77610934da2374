#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class Database;
class Interaction;

// One journal job at a time per database (the monthly run, the opening, the
// closing, the renumbering, the incorporation): each clears and rewrites rows of
// the journal, and two of them interleaved on one database double or lose rows.
//
// The lock is a row of DIARIO_TRAVA naming the job, when it began, the workstation
// and the connection that holds it. A row whose connection is gone (a workstation
// switched off or killed) is stale and is removed by the next job that asks, so a
// lock dies with its connection. A job that calls another on the same connection
// (the incorporation renumbers the journal) holds the lock once.
class JobLock {
public:
    // Who holds the lock when it was refused.
    struct Holder {
        QString job;
        QDateTime since;
        QString workstation;
    };

    // Takes the lock for `job`, or tells the user who holds it and returns nothing.
    static std::optional<JobLock> acquire(Database &db, const QString &job, Interaction &ui);
    // Takes the lock, or returns who holds it; says nothing.
    static std::optional<JobLock> tryAcquire(Database &db, const QString &job, Holder *holder = nullptr);

    JobLock(JobLock &&other) noexcept;
    JobLock &operator=(JobLock &&) = delete;
    JobLock(const JobLock &) = delete;
    ~JobLock();

    static QString busyText(const Holder &holder);
    static constexpr const char *BusyCaption = "Atenção";

    // Creates the lock table in a database that lacks it.
    static bool install(Database &db);

private:
    JobLock(Database *db, bool owner) : m_db(db), m_owner(owner) {}
    void release();

    Database *m_db;
    bool m_owner;
};
