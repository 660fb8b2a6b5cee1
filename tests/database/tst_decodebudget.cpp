// SPDX-License-Identifier: GPL-3.0-or-later
// The decode budget: what the photos being decoded hold at once never exceeds it, a request that
// does not fit waits until it does and those after it wait behind it, so that a large decode
// runs alone once the others have finished, and one larger than the whole budget is refused.

#include "DecodeBudget.h"
#include "DecodeReservation.h"

#include <QtTest>

#include <atomic>
#include <thread>

class TestDecodeBudget : public QObject {
    Q_OBJECT

private slots:
    void refusesWhatExceedsTheWhole();
    void waitsUntilItFits();
    void laterRequestsWaitBehindAWaitingOne();
    void reservationGivesBackWhatItHolds();
};

void TestDecodeBudget::refusesWhatExceedsTheWhole()
{
    DecodeBudget budget(100);

    QVERIFY(!budget.acquire(101));
    QVERIFY(budget.acquire(100));
    QCOMPARE(budget.held(), 100);
    QVERIFY(!budget.tryAcquire(1));
    budget.release(100);
    QCOMPARE(budget.held(), 0);
    QCOMPARE(budget.mostHeld(), 100);
}

void TestDecodeBudget::waitsUntilItFits()
{
    DecodeBudget budget(100);
    QVERIFY(budget.acquire(70));
    std::atomic<bool> acquired = false;
    std::thread waiting([&] { acquired = budget.acquire(50); });

    // 70 and 50 do not fit in 100 together: the second waits for the first to be given back. A
    // request that waits lets nothing pass it, not even one of nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!budget.tryAcquire(0), 5000);
    QVERIFY(!acquired);
    budget.release(70);
    QTRY_VERIFY_WITH_TIMEOUT(acquired, 5000);
    waiting.join();
    QCOMPARE(budget.held(), 50);
    QCOMPARE(budget.mostHeld(), 70);
}

void TestDecodeBudget::laterRequestsWaitBehindAWaitingOne()
{
    DecodeBudget budget(100);
    QVERIFY(budget.acquire(30));
    std::atomic<bool> large = false;
    std::thread waiting([&] { large = budget.acquire(90); });
    QTRY_VERIFY_WITH_TIMEOUT(!budget.tryAcquire(0), 5000);

    // 10 would fit beside the 30 held, but the request of 90 came first: nothing passes it, so it
    // runs as soon as the 30 are given back, alone.
    QVERIFY(!budget.tryAcquire(10));
    QVERIFY(!large);
    budget.release(30);
    QTRY_VERIFY_WITH_TIMEOUT(large, 5000);
    waiting.join();
    QCOMPARE(budget.held(), 90);
    QVERIFY(budget.tryAcquire(10));
    QCOMPARE(budget.mostHeld(), 100);
}

void TestDecodeBudget::reservationGivesBackWhatItHolds()
{
    DecodeBudget budget(100);
    {
        DecodeReservation reservation(budget);
        QVERIFY(reservation.acquire(40));
        QVERIFY(reservation.tryGrow(30));
        QVERIFY(!reservation.tryGrow(31));
        QCOMPARE(reservation.held(), 70);
        QCOMPARE(budget.held(), 70);
    }
    QCOMPARE(budget.held(), 0);
}

QTEST_GUILESS_MAIN(TestDecodeBudget)
#include "tst_decodebudget.moc"
