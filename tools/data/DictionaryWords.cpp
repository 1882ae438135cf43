/*
 * Lists the words of a dictionary file on standard output, one to a line, in UTF-8.
 */
#include "Commands.h"
#include "dictionary/Dawg.h"
#include "dictionary/io/Utf8.h"
#include "wordlists/WordFiles.h"

#include <iostream>
#include <stdexcept>

namespace glimmer::data {

void DictionaryWords(Operands operands) {
    const Lexiweft::Dawg<bool> dictionary = wordlists::ReadDictionary(operands[0]);
    for (auto entry = dictionary.begin(); entry != dictionary.end() && std::cout; ++entry) {
        std::cout << Lexiweft::Utf8::Encode(entry->first) << '\n';
    }
    // Buffered words may fail only on the flush, so a failure is looked for after it.
    if (!std::cout.flush()) {
        throw std::runtime_error("The words could not be written.");
    }
}

} // namespace glimmer::data
