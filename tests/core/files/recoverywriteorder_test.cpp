/*
 * Checks that when writes and removals of one recovery copy land out of order, the one asked for
 * last decides what is on disk. Tickets are drawn in the order of asking, and each operation then
 * lands with its own ticket; a write whose ticket is older than one already landed is dropped. The
 * tests share one id in the store, so they remove the copy when they end.
 */
#include "files/recoverystore.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString id = QStringLiteral("ordered-copy");

// The name goes into the display name and the only line alike, so the copy read back shows which
// write it came from.
RecoverySnapshot snapshotNamed(const QString &name)
{
    RecoverySnapshot snapshot;
    snapshot.displayName = name;
    SubtitleModel line;
    line.setSubtitleString(name);
    snapshot.data.array.append(line);
    return snapshot;
}

// One write or removal of the copy: the ticket it was asked for with, in the order
// the operations land.
struct Landing
{
    // Counts from 1, the operation asked for first.
    int ticket;
    const char *writes; // nullptr for a removal
};

struct OrderCase
{
    const char *name;
    std::vector<Landing> landings;
    const char *onDisk; // nullptr when no copy is left
};

class RecoveryWriteOrderTest : public testing::TestWithParam<OrderCase>
{
protected:
    void TearDown() override { RecoveryStore::remove(id); }
};

} // namespace

TEST_P(RecoveryWriteOrderTest, AnOlderWriteNeverLandsAfterANewerOne)
{
    RecoveryWriteOrder order;
    // All tickets are drawn before anything lands, which lets ticket 2 land ahead of ticket 1.
    std::vector<quint64> tickets;
    for (size_t i = 0; i < GetParam().landings.size(); ++i)
        tickets.push_back(order.nextTicket());
    QString error;
    ASSERT_TRUE(RecoveryStore::claimForWriting(id, &error)) << error.toStdString();
    for (const Landing &landing : GetParam().landings) {
        const quint64 ticket = tickets.at(size_t(landing.ticket - 1));
        if (!landing.writes) {
            // The removal lands with a ticket too, so it outdates earlier writes: in
            // OlderAfterARemoval ticket 2 removes, and the write with ticket 1 must not bring the
            // copy back.
            order.land(ticket, [] { QFile::remove(RecoveryStore::pathFor(id)); });
            continue;
        }
        const auto outcome = RecoveryStore::writeClaimed(
            id, snapshotNamed(QString::fromUtf8(landing.writes)), order, ticket, &error);
        // Outdated is a proper result here, as for ticket 1 in OlderLandsLast.
        EXPECT_NE(outcome, RecoveryStore::WriteOutcome::Failed) << error.toStdString();
    }
    const std::optional<RecoverySnapshot> copy = RecoveryStore::read(RecoveryStore::pathFor(id));
    if (!GetParam().onDisk) {
        EXPECT_FALSE(copy.has_value());
        return;
    }
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->displayName, QString::fromUtf8(GetParam().onDisk));
    EXPECT_EQ(copy->data.array, snapshotNamed(copy->displayName).data.array);
}

INSTANTIATE_TEST_SUITE_P(
    Landings, RecoveryWriteOrderTest,
    testing::Values(OrderCase{"InOrder", {{1, "旧"}, {2, "新"}}, "新"},
                    OrderCase{"OlderLandsLast", {{2, "新"}, {1, "旧"}}, "新"},
                    OrderCase{"OlderAfterARemoval", {{2, nullptr}, {1, "旧"}}, nullptr},
                    OrderCase{"RemovalThenNewer", {{1, nullptr}, {2, "新"}}, "新"}),
    [](const testing::TestParamInfo<OrderCase> &info) { return std::string(info.param.name); });

// The outdated write stops without leaving its temporary file behind.
TEST(RecoveryWriteOrder, AnOutdatedWriteLeavesNoTemporary)
{
    RecoveryWriteOrder order;
    const quint64 older = order.nextTicket();
    const quint64 newer = order.nextTicket();
    QString error;
    ASSERT_TRUE(RecoveryStore::claimForWriting(id, &error));
    ASSERT_EQ(RecoveryStore::writeClaimed(id, snapshotNamed(u"新"_qs), order, newer, &error),
              RecoveryStore::WriteOutcome::Written);
    EXPECT_EQ(RecoveryStore::writeClaimed(id, snapshotNamed(u"旧"_qs), order, older, &error),
              RecoveryStore::WriteOutcome::Outdated);
    // Hidden files are listed so that a leftover with a dot name would show. The exact list also
    // needs the folder to hold no other copies.
    const QStringList left = QDir(RecoveryStore::folder()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList({id + u".cuerecovery"_qs, id + u".lock"_qs}));
    // There is no fixture here to remove the copy.
    RecoveryStore::remove(id);
}
