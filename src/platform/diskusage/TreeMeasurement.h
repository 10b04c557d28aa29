#pragma once

#include <QByteArray>
#include <QMutex>
#include <QtGlobal>

#include <atomic>
#include <cstddef>
#include <unordered_set>

#include <sys/stat.h>

// The running result of measuring one tree the way `du -sk <path>` does:
// the 512-byte blocks allocated to everything under the path, each file with
// more than one hard link counted once within this tree, and whether anything
// failed. Several walker threads add to it at once.
class TreeMeasurement final {
public:
    enum class State {
        Measuring,
        // Something could not be read, listed or examined: du would exit
        // non-zero, so the whole tree measures 0.
        Failed,
        // The walk ran out of resources (descriptors, memory, depth); the
        // result must come from the du tool instead.
        NeedsTool,
    };

    explicit TreeMeasurement(QByteArray path);
    TreeMeasurement(const TreeMeasurement &) = delete;
    TreeMeasurement &operator=(const TreeMeasurement &) = delete;

    const QByteArray &path() const { return m_path; }

    // Whether the entry described by `status` should be counted: false for a
    // file with several links whose (device, inode) this tree has already
    // counted. Directories are always counted, as du counts them.
    bool claim(const struct stat &status);
    // Adds 512-byte blocks (st_blocks units).
    void addBlocks(qint64 blocks) { m_blocks.fetch_add(blocks, std::memory_order_relaxed); }

    void fail() { setState(State::Failed); }
    void needTool() { setState(State::NeedsTool); }
    State state() const { return m_state.load(std::memory_order_relaxed); }
    // Whether walking on is pointless (the result is already decided).
    bool stopped() const { return state() != State::Measuring; }

    // The size du -sk reports, times 1024: the blocks' bytes rounded up to a
    // whole KiB. 0 once failed. Only meaningful after the walk has finished.
    qint64 bytes() const;

private:
    struct FileKey {
        dev_t device;
        ino_t inode;
        bool operator==(const FileKey &) const = default;
    };
    struct FileKeyHash {
        std::size_t operator()(const FileKey &key) const noexcept {
            return std::hash<unsigned long long>()(
                static_cast<unsigned long long>(key.inode) ^
                (static_cast<unsigned long long>(key.device) << 40));
        }
    };

    void setState(State state);

    const QByteArray m_path;
    std::atomic<qint64> m_blocks{0};
    std::atomic<State> m_state{State::Measuring};
    QMutex m_linksMutex;
    std::unordered_set<FileKey, FileKeyHash> m_linkedFiles;
};
