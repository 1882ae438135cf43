/*
 * Gives word-level tests a small chain of stages and a level source that needs no files. The
 * templates name their levels by "frog", "ripple" and "hop", and the source turns whatever id it
 * is asked for into a level with that word as its answer.
 */
#pragma once

#include "content/levels/ILevelDataManager.h"

#include <vector>

namespace glimmer::test {

/// Two stages: 901 with the levels 911 ("frog") and 912 ("ripple") and a reward of 7 gems, and 902 with 913 ("hop").
inline std::vector<std::string> SmallWordLevels() {
    // The 7 gems come as two grants of the same subject, 3 and 4, so a reader of the first grant
    // alone would see 3. The derived links are written out beside the plain ids. The levels form
    // one chain across both stages: 913 in stage 902 follows 912 in stage 901.
    return {
        R"({"entityTemplateId": 900, "components": {"grantList": {"grants": [
            {"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 3},
            {"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 4}]}}})",
        R"({"entityTemplateId": 901, "components": {"wordStage":
            {"stageId": 1, "wordLevels": [911, 912], "nextStageId": 902, "completionRewardEtid": 900}}})",
        R"({"entityTemplateId": 902, "components": {"derived": {"prevStageId": 901}, "wordStage":
            {"stageId": 2, "wordLevels": [913], "prevStageId": 901}}})",
        R"({"entityTemplateId": 911, "components": {"derived": {"wordLevelStageParent": 901}, "wordLevelReference":
            {"levelId": 1, "referencedLevelId": "frog", "stageId": 901}}})",
        R"({"entityTemplateId": 912, "components": {"derived": {"wordLevelStageParent": 901}, "wordLevelReference":
            {"levelId": 2, "referencedLevelId": "ripple", "stageId": 901, "prevLevelId": 911}}})",
        R"({"entityTemplateId": 913, "components": {"derived": {"wordLevelStageParent": 902}, "wordLevelReference":
            {"levelId": 3, "referencedLevelId": "hop", "stageId": 902, "prevLevelId": 912}}})"};
}

/// Each level's only answer is its id.
class OneWordLevels final : public ILevelDataManager {
public:
    Task<bool> Init(int /*levelDataVersion*/) override { return CompletedTask(true); }
    // The task is complete when it returns, so a caller needs no frame to get the level.
    Task<std::optional<game::WordLevelComponent>> LoadLevelAsync(std::string levelId) override {
        return CompletedTask(LoadLevelImmediate(levelId));
    }
    // Has a level for every id, so it never answers with nullopt, which is also why HasLevelCached
    // may always say yes.
    std::optional<game::WordLevelComponent> LoadLevelImmediate(const std::string& levelId) override {
        game::WordLevelComponent level;
        level.set_word(levelId);
        level.add_answers(levelId);
        return level;
    }
    bool HasLevelCached(const std::string& /*levelId*/) const override { return true; }
    void Update() override {}
};

} // namespace glimmer::test
