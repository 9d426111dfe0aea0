#pragma once
// A question a lower layer asks and a higher layer answers: the higher layer installs the
// answer as a function, and until it does (or after it removes it) the question has the
// default answer of its type (false, empty). Each question is its own class deriving from
// this one, naming itself as Tag, so every question keeps its own installed answer.
//   class LevelBuildState : public Engine::InstalledQuery<LevelBuildState, bool> { ... };
#include <functional>
#include <utility>

namespace Engine {

template <class Tag, class Result>
class InstalledQuery {
public:
    using Query = std::function<Result()>;

    // An empty query goes back to the default answer.
    static void SetQuery(Query q) { query() = std::move(q); }

protected:
    static Result Ask() { return query() ? query()() : Result{}; }

private:
    static Query& query() {
        static Query q;
        return q;
    }
};

}  // namespace Engine
