/*
 * Checks the two ways of using the exception's constructor: with false as the last argument it
 * only builds an object holding its own copies of both texts, with true it also throws that
 * object.
 */
#include <GeneralException.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GeneralExceptionTest, RaiseFalseOnlyBuildsTheException) {
    std::string message = "ReplaceBool errors";
    std::string place = "BOption::SetBool";
    GeneralException exception(message.c_str(), place.c_str(), false);
    // Copies: the caller's texts may go first.
    message.assign("changed");
    place.assign("changed");

    EXPECT_EQ(exception.fMessage, "ReplaceBool errors");
    EXPECT_EQ(exception.fPlace, "BOption::SetBool");
}

TEST(GeneralExceptionTest, RaiseTrueThrowsWithMessageAndPlace) {
    try {
        // The throw comes from inside the constructor, so the line after this one is reached only
        // if nothing was raised.
        GeneralException("Messenger Invalid!.", "TPropertyEditorWindow::MessageReceived", true);
        ADD_FAILURE() << "nothing raised";
    } catch (const GeneralException& exception) {
        EXPECT_EQ(exception.fMessage, "Messenger Invalid!.");
        EXPECT_EQ(exception.fPlace, "TPropertyEditorWindow::MessageReceived");
    }
}

}  // namespace
