#include "engine/VisitLog.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using engine::Visit;
using engine::VisitLog;

class VisitLogTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_file;
    int m_number = 0;

    static std::vector<Visit> all(VisitLog &log) { return log.visits({}, QDateTime::currentDateTime().addDays(1)); }

private slots:
    void init() { m_file = m_folder.filePath(u"new/%1.db"_s.arg(m_number++)); }

    void keepsVisitsAcrossRuns()
    {
        const QDateTime before = QDateTime::currentDateTime();
        {
            VisitLog log(m_file);
            // Nothing is opened before it is needed.
            QVERIFY(!QFile::exists(m_file));
            log.addVisit(u"http://example.com/a"_s, u"First"_s);
            log.addVisit(u"https://me:secret@example.com/b"_s, u"Second"_s);
            for (const QString &other :
                 {u"about:blank"_s, u"corvane://www/"_s, u"data:text/html,x"_s, u"two words"_s, QString()})
                log.addVisit(other, u"Not kept"_s);
            log.setTitle(u"http://example.com/a"_s, u"Renamed"_s);
        }
        QCOMPARE(QFileInfo(m_file).permissions() & QFile::Permissions(0x77), QFile::Permissions());
        VisitLog log(m_file);
        log.setTitle(u"http://example.com/a"_s, u"Ärger's \"title\""_s);
        const auto visits = all(log);
        QCOMPARE(visits.size(), 2u);
        QCOMPARE(visits[0].address, u"https://me@example.com/b"_s);
        QCOMPARE(visits[1].title, u"Ärger's \"title\""_s);
        QVERIFY(visits[1].time >= before && visits[1].time <= QDateTime::currentDateTime());
        QVERIFY(log.visits({}, before).empty());
        QCOMPARE(log.visits(before, QDateTime::currentDateTime().addSecs(1), 1).size(), 1u);
    }

    void gathersWrites()
    {
        VisitLog log(m_file);
        QSignalSpy changed(&log, &VisitLog::changed);
        for (int i = 0; i < 100; ++i)
            log.addVisit(u"http://example.com/%1"_s.arg(i), {});
        QCOMPARE(changed.count(), 0);
        QVERIFY(changed.wait(3000));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(all(log).size(), 100u);
    }

    void findsAndForgets()
    {
        VisitLog log(m_file);
        for (const QString &address : {u"http://often/"_s, u"http://once/"_s, u"http://often/"_s})
            log.addVisit(address, u"Über 100%_"_s);
        const auto found = log.find(u"üBER 100%_"_s, 10);
        QCOMPARE(found.size(), 2u);
        QCOMPARE(found[0].address, u"http://often/"_s);
        QCOMPARE(log.find(u"ONCE"_s, 10).size(), 1u);
        QCOMPARE(log.find(u"über"_s, 1).size(), 1u);
        QVERIFY(log.find(u"100%_x"_s, 10).empty());
        log.remove(u"http://often/"_s);
        QCOMPARE(all(log).size(), 1u);
        log.addVisit(u"http://unwritten/"_s, {});
        log.clear();
        QVERIFY(all(log).empty());
        // Gone means gone from the file as well.
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("once"));
    }

    void damagedFileIsKeptAside()
    {
        const QByteArray content = "SQLite format 3\0 and then nothing of any sense at all"_ba.repeated(50);
        QDir().mkpath(QFileInfo(m_file).path());
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        VisitLog log(m_file);
        log.addVisit(u"http://example.com/"_s, u"Anew"_s);
        QCOMPARE(all(log).size(), 1u);
        QFile aside(m_file + u".damaged"_s);
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), content);
    }
};

QTEST_GUILESS_MAIN(VisitLogTest)
#include "tst_visitlog.moc"
