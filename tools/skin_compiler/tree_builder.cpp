#include "skin_compiler/tree_builder.h"

#include "common/wide_text.h"
#include "skin/skin_check.h"
#include "skin_compiler/scope.h"
#include "skin_compiler/typed_values.h"

#include <functional>

namespace tarvesk::tools {

namespace {

// Stops a template that uses itself.
constexpr int MAX_TEMPLATE_CHAIN = 16;

constexpr std::string_view RANGE_SIGN = "..";

bool is_section(std::string_view key)
{
    return key == "constants" || key == "templates" || key == "artwork";
}

// What a loop's variable runs through: a list, or the numbers "first..last".
std::vector<SourceValue> loop_values(const SourceValue& values)
{
    if (values.kind != SourceValue::Kind::Scalar)
        return values.list();

    const std::size_t sign = values.text.find(RANGE_SIGN);
    if (sign == std::string::npos)
        values.fail("expected a list or a range such as 0..10");
    const auto scalar = [&](std::string text) {
        SourceValue value = values;
        value.text = std::move(text);
        value.quoted = false;
        return value;
    };
    const int first = scalar(values.text.substr(0, sign)).integer(-MAX_NODES_IN_TREE, MAX_NODES_IN_TREE);
    const int last = scalar(values.text.substr(sign + RANGE_SIGN.size())).integer(first, MAX_NODES_IN_TREE);
    std::vector<SourceValue> numbers;
    for (int number = first; number <= last; ++number)
        numbers.push_back(scalar(std::to_string(number)));
    return numbers;
}

// Calls `action` once for each turn of the node's "for", or just once when it has none.
void repeat(const SourceValue& node, const Scope& scope, const std::function<void(const Scope&)>& action)
{
    const SourceValue* loop = node.find("for");
    if (!loop)
        return action(scope);
    if (loop->map().size() != 1)
        loop->fail("expected one variable, as in {column: 0..10}");
    const SourceValue& variable = loop->items.front();
    for (const SourceValue& value : loop_values(scope.resolve(variable))) {
        Scope turn(&scope);
        turn.bind(variable.key, value);
        action(turn);
    }
}

class TreeBuilder {
public:
    TreeBuilder(const SourceValue& source, Artwork& artwork)
        : source(source)
        , artwork(artwork)
    {
    }

    SkinTree build()
    {
        for (const SourceValue& constant : section("constants").map())
            constants.bind(constant.key, constants.resolve(constant));
        for (const SourceValue& svg : section("artwork").map())
            artwork.add_inline(constants.resolve(svg));

        SkinTree tree;
        for (const SourceValue& node : source.map()) {
            if (is_section(node.key))
                continue;
            repeat(node, constants, [&](const Scope& scope) {
                const std::string name = scope.interpolate(node.key, node);
                if (!tree.emplace(widen(name, node.where), build_node(node, scope, 1)).second)
                    node.fail("there already is a node '" + name + "'");
            });
        }
        return tree;
    }

private:
    // How deep a node lies in the tree, and through how many templates it is being read.
    struct Nesting {
        int depth = 0;
        int templates = 0;
    };

    const SourceValue& section(std::string_view name) const
    {
        static const SourceValue none;
        const SourceValue* found = source.find(name);
        return found ? *found : none;
    }

    SkinTreeNode build_node(const SourceValue& description, const Scope& scope, int depth)
    {
        if (depth > MAX_NODE_DEPTH)
            description.fail("nodes are nested more than " + std::to_string(MAX_NODE_DEPTH) + " deep");
        if (++node_count > MAX_NODES_IN_TREE)
            description.fail("the skin has more than " + std::to_string(MAX_NODES_IN_TREE) + " nodes");
        SkinTreeNode node { description.where, {}, {} };
        fill(node, description, scope, { depth, 0 });
        return node;
    }

    // A description's values replace those of the template that it uses, and its children follow the
    // template's.
    void fill(SkinTreeNode& node, const SourceValue& description, const Scope& scope, Nesting nesting)
    {
        const SourceValue* use = description.find("use");
        if (use)
            fill_from_template(node, scope.resolve(*use), description.find("with"), scope, nesting);

        const bool is_template = nesting.templates > 0;
        for (const SourceValue& entry : description.map()) {
            if (entry.key == "children") {
                add_children(node, entry, scope, nesting.depth + 1);
            } else if (entry.key == "with" || entry.key == "use") {
                if (!use)
                    entry.fail("there is no 'use' to go with it");
            } else if (entry.key == "for" || entry.key == "parameters") {
                if (is_template != (entry.key == "parameters"))
                    entry.fail(is_template ? "repeat the node that uses the template" : "only for templates");
            } else {
                node.values[widen(entry.key, entry.where)] = read_typed_value(scope.resolve(entry), artwork);
            }
        }
    }

    void add_children(SkinTreeNode& node, const SourceValue& children, const Scope& scope, int depth)
    {
        for (const SourceValue& child : children.list())
            repeat(child, scope,
                [&](const Scope& turn) { node.children.push_back(build_node(child, turn, depth)); });
    }

    void fill_from_template(SkinTreeNode& node, const SourceValue& use, const SourceValue* with,
        const Scope& scope, Nesting nesting)
    {
        const SourceValue* description = section("templates").find(use.scalar());
        if (!description)
            use.fail("unknown template '" + use.text + "'");
        if (++nesting.templates > MAX_TEMPLATE_CHAIN)
            use.fail("the template '" + use.text + "' uses itself");
        const SourceValue arguments = with ? scope.resolve(*with) : SourceValue();
        fill(node, *description, bind_parameters(*description, arguments, use), nesting);
    }

    // A template sees the constants and its parameters. A parameter without a default must be given.
    Scope bind_parameters(
        const SourceValue& description, const SourceValue& arguments, const SourceValue& use) const
    {
        const SourceValue* parameters = description.find("parameters");
        for (const SourceValue& argument : arguments.map()) {
            if (!parameters || !parameters->find(argument.key))
                argument.fail("the template '" + use.text + "' has no such parameter");
        }

        Scope scope(&constants);
        if (!parameters)
            return scope;
        for (const SourceValue& parameter : parameters->map()) {
            const SourceValue* argument = arguments.find(parameter.key);
            if (!argument && parameter.kind == SourceValue::Kind::Empty)
                use.fail("the template '" + use.text + "' needs '" + parameter.key + "'");
            scope.bind(parameter.key, argument ? *argument : scope.resolve(parameter));
        }
        return scope;
    }

    const SourceValue& source;
    Artwork& artwork;
    Scope constants;
    int node_count = 0;
};

}

SkinTree build_tree(const SourceValue& source, Artwork& artwork)
{
    return TreeBuilder(source, artwork).build();
}

}
