// Reading element trees: drawing order, empty failure lists, refusals.
#include <gtest/gtest.h>

#include "host/ElementChain.h"

using namespace frame;
using namespace host;

namespace {

// Shared by the nodes below as their default, because a node must point to a failure list even
// when it has no failures.
FailureCondition emptyList[] = {{0, 0, 0}};

// Builds a node that is valid apart from what the caller passes in. The next argument is a
// null-terminated array of node pointers, or null for a node with nothing above it.
ElementNode Node(int32_t kind, ElementNode** next, FailureCondition* failures = emptyList) {
    return ElementNode{kind, 255, {0, 0}, {0, 0}, {0, 0}, nullptr, nullptr, next, failures, 0x1, 0, 0};
}

TEST(ElementChain, FollowsNextListsFromTheBackgroundUp) {
    // Built from the top down, because each next array needs the address of a node that already
    // exists. The chain returns these same addresses, so the nodes must outlive it.
    ElementNode top = Node(kNeedleElement, nullptr);
    ElementNode* middleNext[] = {&top, nullptr};
    ElementNode middle = Node(kTextElement, middleNext);
    ElementNode* rootNext[] = {&middle, nullptr};
    ElementNode root = Node(kImageElement, rootNext);

    Result<std::vector<ElementNode*>> chain = ReadElementChain(&root);
    ASSERT_TRUE(chain.ok()) << chain.message();
    EXPECT_EQ(chain.value(), (std::vector<ElementNode*>{&root, &middle, &top}));
    EXPECT_EQ(emptyList[0].failureKey, 0u) << "a list whose first key is 0 is empty";
}

TEST(ElementChain, VisitsSeveralNextEntriesDepthFirstInListOrder) {
    ElementNode a = Node(kIconElement, nullptr);
    ElementNode b = Node(kSlideElement, nullptr);
    // Both entries belong to the root's own list, and their order there is the order in which they
    // are drawn.
    ElementNode* rootNext[] = {&a, &b, nullptr};
    ElementNode root = Node(kImageElement, rootNext);
    Result<std::vector<ElementNode*>> chain = ReadElementChain(&root);
    ASSERT_TRUE(chain.ok()) << chain.message();
    EXPECT_EQ(chain.value(), (std::vector<ElementNode*>{&root, &a, &b}));
}

TEST(ElementChain, RefusesMalformedTrees) {
    // Left empty at first, because the root it must point back to doesn't exist yet. Filling it in
    // below closes the loop from root to looping and back to root.
    ElementNode* loopNext[] = {nullptr, nullptr};
    ElementNode looping = Node(kIconElement, loopNext);
    ElementNode* rootToLoop[] = {&looping, nullptr};
    ElementNode root = Node(kImageElement, rootToLoop);
    loopNext[0] = &root;
    Result<std::vector<ElementNode*>> cycle = ReadElementChain(&root);
    ASSERT_FALSE(cycle.ok());
    EXPECT_NE(cycle.message().find("cycle"), std::string::npos);

    ElementNode kindThree = Node(3, nullptr);
    Result<std::vector<ElementNode*>> unknown = ReadElementChain(&kindThree);
    ASSERT_FALSE(unknown.ok());
    EXPECT_NE(unknown.message().find("unknown kind 3"), std::string::npos);

    // A null failure list is refused, unlike an empty one whose first key is 0.
    ElementNode noFailures = Node(kImageElement, nullptr, nullptr);
    Result<std::vector<ElementNode*>> missing = ReadElementChain(&noFailures);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.message().find("no failure list"), std::string::npos);

    // A null root gives an error, not an empty chain.
    EXPECT_FALSE(ReadElementChain(nullptr).ok());
}

TEST(ElementChain, RefusesATreeBeyondTheElementLimit) {
    // One node more than the limit. The tree is otherwise valid and has no loop, so only its
    // length can be the reason for refusal.
    std::vector<ElementNode> nodes(kMaxElements + 1, Node(kIconElement, nullptr));
    // Two slots per node: node i uses slot 2i for its successor and 2i + 1 for the closing null.
    // The vector must not grow afterwards, as the nodes point into it.
    std::vector<ElementNode*> lists(2 * nodes.size(), nullptr);
    // Stops before the last node, which keeps its null next list and ends the chain.
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        lists[2 * i] = &nodes[i + 1];
        nodes[i].nextElements = &lists[2 * i];
    }
    Result<std::vector<ElementNode*>> chain = ReadElementChain(&nodes[0]);
    ASSERT_FALSE(chain.ok());
    EXPECT_NE(chain.message().find("longer than"), std::string::npos);
}

}  // namespace
