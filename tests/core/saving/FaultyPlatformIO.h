#pragma once
// A file back end that fails one step of every write. "Crash" stops the world at that point:
// nothing after it runs, not even the clean-up, as when the power goes.
#include <unistd.h>

#include "core/saving/CommonPlatformIO.h"

namespace Project::SavingSystem::Testing {

class FaultyPlatformIO : public CommonPlatformIO {
public:
    FaultyPlatformIO(WriteStep failAt, bool crash) : failAt_(failAt), crash_(crash) {}

protected:
    bool RunStep(WriteStep step, PendingWrite& write) override {
        if (dead_) return false;
        if (step != failAt_) return CommonPlatformIO::RunStep(step, write);
        if (step == WriteStep::WriteData) {
            // A full disk takes part of the data first.
            PendingWrite half = write;
            half.data = write.data.first(write.data.size() / 2);
            CommonPlatformIO::RunStep(step, half);
        }
        write.error = "injected fault";
        dead_ = crash_;
        return false;
    }
    void Abandon(PendingWrite& write) override {
        if (!dead_) return CommonPlatformIO::Abandon(write);
        if (write.fd >= 0) ::close(write.fd);  // a dead process's files are closed, nothing more
        write.fd = -1;
    }

private:
    WriteStep failAt_;
    bool crash_;
    bool dead_ = false;
};

}  // namespace Project::SavingSystem::Testing
