/*
 * Finds or swaps a plug-in's ValueTree where it sits as base64 text inside a host's blob. Both
 * entry points turn the blob into text and try each place a token could start until one decodes to
 * a tree of the wanted type. Reading returns that tree with the bytes left after it; replacing
 * encodes the new tree with those same bytes and splices it over the old token.
 */
#include "EmbeddedState.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace hosttest
{
namespace
{
    // VST3 blobs are XML behind a small binary header; LV2 blobs are the Turtle text itself.
    juce::String blobText (const juce::MemoryBlock& blob, std::unique_ptr<juce::XmlElement>& xml)
    {
        // Null for a blob without JUCE's binary XML header; replaceEmbeddedState later reads that
        // null as "write plain text back".
        xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
        return xml != nullptr ? xml->toString() : blob.toString();
    }

    juce::MemoryBlock textToBlob (const juce::String& text, bool wasXml)
    {
        juce::MemoryBlock out;

        if (wasXml)
        {
            if (auto xml = juce::parseXML (text))
                juce::AudioProcessor::copyXmlToBinary (*xml, out);
        }
        else
        {
            out.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
        }

        return out;
    }

    bool isBase64Char (juce::juce_wchar c)
    {
        // JUCE's base64 uses '.' and '+' beside letters and digits, and '.' also ends the size in
        // front.
        return juce::CharacterFunctions::isLetterOrDigit (c) || c == '+' || c == '.';
    }

    struct Token
    {
        // Half-open range in the searched text: `end` is one past the token's last character.
        int start = -1, end = -1;
        EmbeddedState state;
    };

    // Finds the JUCE base64 token ("<size>.<chars>") that decodes to a tree of the given type.
    std::optional<Token> findToken (const juce::String& text, const juce::Identifier& type)
    {
        for (int i = 0; i < text.length(); ++i)
        {
            // A token opens with its decimal size, so only a digit that begins a run counts: in
            // "x12.AB" neither 1 nor 2 is tried.
            if (! juce::CharacterFunctions::isDigit (text[i]) || (i > 0 && isBase64Char (text[i - 1])))
                continue;

            int end = i;

            while (end < text.length() && isBase64Char (text[end]))
                ++end;

            juce::MemoryBlock decoded;

            if (! decoded.fromBase64Encoding (text.substring (i, end)))
                continue;

            juce::MemoryInputStream in (decoded, false);
            auto tree = juce::ValueTree::readFromStream (in);

            if (tree.hasType (type))
            {
                // The read stops where the tree ends, so whatever lies past this position is the
                // suffix.
                const auto used = (size_t) in.getPosition();
                Token token { i, end, { tree, {} } };
                token.state.suffix.append (static_cast<const char*> (decoded.getData()) + used, decoded.getSize() - used);
                return token;
            }
        }

        return std::nullopt;
    }
} // namespace

std::optional<EmbeddedState> findEmbeddedState (const juce::MemoryBlock& hostBlob, const juce::Identifier& type)
{
    std::unique_ptr<juce::XmlElement> xml;

    if (auto token = findToken (blobText (hostBlob, xml), type))
        return token->state;

    return std::nullopt;
}

juce::MemoryBlock replaceEmbeddedState (const juce::MemoryBlock& hostBlob,
                                        const juce::Identifier& type,
                                        const juce::ValueTree& tree)
{
    std::unique_ptr<juce::XmlElement> xml;
    const auto text = blobText (hostBlob, xml);
    const auto token = findToken (text, type);

    if (! token)
        return {};

    juce::MemoryBlock inner;
    {
        // The stream may hold the block larger than what was written until it is destroyed, so
        // this scope must close before the suffix is appended.
        juce::MemoryOutputStream out (inner, false);
        tree.writeToStream (out);
    }
    inner.append (token->state.suffix.getData(), token->state.suffix.getSize());

    const auto replaced = text.replaceSection (token->start, token->end - token->start, inner.toBase64Encoding());
    return textToBlob (replaced, xml != nullptr);
}
} // namespace hosttest
