/*
 * Turns the word list named by the first operand into a dictionary file at the second.
 */
#include "Commands.h"
#include "wordlists/WordFiles.h"

namespace glimmer::data {

void DictionaryBuild(Operands operands) {
    wordlists::WriteDictionary(operands[1], wordlists::ReadLines(operands[0]));
}

} // namespace glimmer::data
